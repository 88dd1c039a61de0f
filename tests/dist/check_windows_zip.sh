#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows download with CPack from a Windows build and checks that it holds the program,
# the README and the licence, at the top, and nothing else.
#   check_windows_zip.sh WINDOWS_BUILD_DIR
set -euo pipefail

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$1/CPackConfig.cmake" -B "$out" >/dev/null
zips=("$out"/*.zip)
[ -f "${zips[0]}" ] || { echo "CPack made no ZIP" >&2; exit 1; }
echo "made $(basename "${zips[0]}")"
names=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "${zips[0]}")
expected=$(printf '%s\n' LICENSE README.md additive-color-mixing.exe)
if [ "$names" != "$expected" ]; then
    printf 'the ZIP holds:\n%s\nnot:\n%s\n' "$names" "$expected" >&2
    exit 1
fi
