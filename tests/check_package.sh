#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree and checks what it holds:
#   check_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')

fail() { echo "check_package: $*" >&2; exit 1; }
expect() { grep -qx -- "$1" <<<"$contents" || fail "missing from the package: $1"; }

expect ./usr/bin/additive-color-mixing
expect "./usr/share/applications/$id.desktop"
expect "./usr/share/metainfo/$id.metainfo.xml"
for side in 16 22 24 32 48 64 128 256; do
    expect "./usr/share/icons/hicolor/${side}x${side}/apps/$id.png"
done
expect "./usr/share/icons/hicolor/scalable/apps/$id.svg"
files=$(grep -v '/$' <<<"$contents" | wc -l)
[ "$files" -eq 12 ] || fail "expected 12 files, found $files:"$'\n'"$contents"

[ "$(dpkg-deb -f "$deb" Package)" = additive-color-mixing ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.0 ] || fail "wrong version: $(dpkg-deb -f "$deb" Version)"
grep -q libqt6widgets6 <<<"$(dpkg-deb -f "$deb" Depends)" || fail "does not depend on Qt Widgets"
echo "package holds what it should: $(basename "$deb")"
