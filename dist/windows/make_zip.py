#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Packs files into a ZIP that is the same bit for bit wherever and whenever it is made:
    make_zip.py ZIP FILE...
Each file goes in at the top under its own name, in order of name, dated SOURCE_DATE_EPOCH (which
must be set), with fixed permissions and no extra fields, so nothing of the build machine (its
clock, its user, its umask) reaches the archive."""
import os
import sys
import time
import zipfile


def main(output, files):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch or not epoch.isdigit():
        sys.exit("make_zip.py: set SOURCE_DATE_EPOCH to the date the files should carry "
                 "(scripts/release sets it to the last commit's)")
    # A ZIP keeps local time in two-second steps from 1980: the date is given as UTC.
    date = max(time.gmtime(int(epoch))[:6], (1980, 1, 1, 0, 0, 0))
    with zipfile.ZipFile(output, "w") as archive:
        for path in sorted(files, key=os.path.basename):
            entry = zipfile.ZipInfo(os.path.basename(path), date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            # Unix permissions, so that an unpacked program stays runnable (under Wine, say).
            entry.create_system = 3
            mode = 0o755 if os.stat(path).st_mode & 0o100 else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
