# SPDX-License-Identifier: MIT
"""The program's accessible tree as an AT-SPI client reads it: every read is a D-Bus call."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APP_NAME = "additive-color-mixing"


def children(accessible):
    """An accessible's children, each asked for once."""
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def find_application():
    """The program on the accessibility bus; None while it is not there."""
    return next((app for app in children(Atspi.get_desktop(0))
                 if app and app.get_name() == APP_NAME), None)
