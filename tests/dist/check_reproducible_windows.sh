#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program again from a copy of the sources in another folder, the way
# WINDOWS_BUILD_DIR was configured, and checks that both build trees give the same .exe and the
# same ZIP bit for bit for the same SOURCE_DATE_EPOCH; and that the .exe's header holds no time
# stamp, and the checksum of its content.
#   check_reproducible_windows.sh SOURCE_DIR WINDOWS_BUILD_DIR
set -euo pipefail
check=check_reproducible_windows source=$1 build=$2
. "$(dirname "$0")/other_build.sh"

# The other build makes only the program and the ZIP, not the tests.
cmake -S "$work/sources" -B "$work/other-build" -DBUILD_TESTING=OFF \
    --toolchain "$work/sources/cmake/mingw-w64.cmake" \
    "${same_flags[@]}" \
    -DWINDOWS_ICON_GROUP="$(cached WINDOWS_ICON_GROUP)" >/dev/null
build_both windows_zip

program=$(cached CMAKE_PROJECT_NAME).exe
"$(dirname "$0")/check_pe_header.py" "$build/$program"
cmp "$build/$program" "$work/other-build/$program" \
    || fail "two builds of the same sources gave different programs:"$'\n'"$(
        cmp -l "$build/$program" "$work/other-build/$program" | head || true)"
zip=$(basename "$build"/*-windows-x64.zip)
entries() {
    /usr/bin/python3 -c 'import sys, zipfile
for e in zipfile.ZipFile(sys.argv[1]).infolist():
    print(e.filename, e.date_time, oct(e.external_attr >> 16), hex(e.CRC), e.extra.hex())' "$1"
}
cmp "$build/$zip" "$work/other-build/$zip" \
    || fail "two builds of the same sources gave different ZIPs:"$'\n'"$(
        diff <(entries "$build/$zip") <(entries "$work/other-build/$zip") || true)"
echo "two builds in different folders gave the same program and ZIP:" \
     "$(sha256sum "$build/$zip" | cut -c1-16)"
