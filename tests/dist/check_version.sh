#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every place that shows the program's version shows the one set in CMakeLists.txt:
# the Debian package and its name, the AppStream release, the Windows program's version record
# and manifest, the Windows ZIP's name and its note, the web app manifest, the service worker's
# cache and the web archive's name.
#   check_version.sh VERSION BUILD_DIR WINDOWS_BUILD_DIR WEB_BUILD_DIR
set -euo pipefail
version=$1 build=$2 windows=$3 web=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(sed -n 's/^CMAKE_PROJECT_NAME:[A-Z]*=//p' "$build/CMakeCache.txt")
export SOURCE_DATE_EPOCH=1797076800 # 2026-12-12 12:00 UTC, the date of the changelog
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
cmake --build "$windows" --target windows_zip >/dev/null
cmake --build "$web" --target web_archive >/dev/null
deb=$(basename "$work"/*.deb)
zip=$(basename "$windows"/*-windows-x64.zip)
archive=$(basename "$web"/*-web.tar.gz)
unzipped() {
    /usr/bin/python3 -c 'import sys, zipfile
sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())' "$windows/$zip" "$1"
}

{
    echo "Debian package: $(dpkg-deb -f "$work/$deb" Version)"
    echo "Debian package's file name: $(cut -d_ -f2 <<<"$deb")"
    echo "AppStream release: $(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
        "$build"/dist/*.metainfo.xml)"
    "$(dirname "$0")/exe_version.py" "$windows/$name.exe" | sed 's/ /: /; s/^/Windows program, /'
    echo "Windows ZIP's file name: $(sed "s/^$name-//; s/-windows-x64\.zip$//" <<<"$zip")"
    echo "Windows ZIP's README.txt: $(unzipped README.txt | sed -n 's/^Version \([^ ]*\)\. .*/\1/p')"
    echo "web app manifest: $(sed -n 's/^ *"version": "\([^"]*\)".*/\1/p' \
        "$web/web/manifest.webmanifest")"
    echo "service worker's cache: $(sed -n 's/^const CACHE = PREFIX + "\(.*\)-[0-9a-f]*";$/\1/p' \
        "$web/web/service-worker.js")"
    echo "web archive's file name: $(sed "s/^$name-//; s/-web\.tar\.gz$//" <<<"$archive")"
} >"$work/versions"
cat "$work/versions"
wrong=$(awk -F': ' -v version="$version" '$2 != version' "$work/versions")
if [ -n "$wrong" ]; then
    printf 'check_version: these do not show version %s:\n%s\n' "$version" "$wrong" >&2
    exit 1
fi
echo "all $(wc -l <"$work/versions") show version $version"
