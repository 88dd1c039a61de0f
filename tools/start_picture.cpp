// SPDX-License-Identifier: MIT
#include "start_picture.h"

#include "form_widget.h"
#include "mixer_window.h"

#include <QApplication>

QImage startPicture()
{
    platform::qt::FormWidget form(mixer::startupForm());
    form.show();
    form.activateWindow(); // as on a desktop, where the new window has focus on its first bar
    QApplication::processEvents();
    return form.grab().toImage();
}
