#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows download from a Windows build and checks that it holds the program, the note
# for Windows users and the licence, at the top, in order of name, and nothing else: the texts in
# plain ASCII with Windows line ends, the note telling a Windows user what they need and nothing
# about building, and every entry dated SOURCE_DATE_EPOCH, with fixed permissions and no extra
# fields, so that nothing of the machine that made it is in it.
#   check_windows_zip.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$1

export SOURCE_DATE_EPOCH=1797076800 # 2026-12-12 12:00 UTC, the date of the changelog
cmake --build "$build" --target windows_zip >/dev/null
zips=("$build"/*-windows-x64.zip)
[ -f "${zips[0]}" ] || { echo "the windows_zip target made no ZIP" >&2; exit 1; }
echo "made $(basename "${zips[0]}")"
/usr/bin/python3 - "${zips[0]}" "$build" <<'PYTHON'
import os, sys, time, zipfile

path, build = sys.argv[1:]
archive = zipfile.ZipFile(path)
faults = []
program = "additive-color-mixing.exe"
names = [entry.filename for entry in archive.infolist()]
if names != ["LICENSE.txt", "README.txt", program]:
    faults.append(f"it holds {names}, not LICENSE.txt, README.txt and {program} in this order")
date = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
for entry in archive.infolist():
    mode = 0o100755 if entry.filename == program else 0o100644
    if entry.date_time != date or entry.external_attr >> 16 != mode or entry.extra:
        faults.append(f"{entry.filename} is dated {entry.date_time}, not {date}, or has mode "
                      f"{entry.external_attr >> 16:o}, not {mode:o}, or extra fields {entry.extra}")
if program in names:
    with open(os.path.join(build, program), "rb") as built:
        if archive.read(program) != built.read():
            faults.append(f"its {program} is not the one the build made")
for text in {"LICENSE.txt", "README.txt"} & set(names):
    content = archive.read(text)
    if not content.isascii() or content.count(b"\n") != content.count(b"\r\n") \
            or not content.endswith(b"\r\n"):
        faults.append(f"{text} is not ASCII text with Windows line ends only")
if "README.txt" in names:
    note = archive.read("README.txt").decode("ascii", "replace")
    for needed in ["double-click", "SmartScreen", '"More info"', '"Run anyway"', "not signed",
                   "registry", "network", "Get-FileHash", "certutil -hashfile",
                   os.path.basename(path), "delete the folder", "LICENSE.txt"]:
        if needed not in note:
            faults.append(f"README.txt does not say {needed}")
    for building in ["Debian", "Linux", "apt", "cmake", "mingw", "Qt", "build/"]:
        if building in note:
            faults.append(f"README.txt speaks of {building}, which is for building, not for users")
    for number, line in enumerate(note.splitlines(), 1):
        if len(line) > 78:
            faults.append(f"README.txt's line {number} is longer than 78 characters")
if faults:
    sys.exit("the Windows ZIP is not as it should be:\n" + "\n".join(faults))
print("it holds the program, README.txt and LICENSE.txt, as a Windows user needs them")
PYTHON
