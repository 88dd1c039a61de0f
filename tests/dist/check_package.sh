#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree and checks what it holds, and that lintian finds
# nothing to warn about:
#   check_package.sh BUILD_DIR APP_ID [--hardened]
# With --hardened (a build with Debian's build flags) lintian must find the program hardened too.
set -euo pipefail
build=$1
id=$2
hardened=${3:-}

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
expect ./usr/share/doc/additive-color-mixing/copyright
expect ./usr/share/doc/additive-color-mixing/changelog.gz
expect ./usr/share/man/man1/additive-color-mixing.1.gz
files=$(grep -v '/$' <<<"$contents" | wc -l)
[ "$files" -eq 15 ] || fail "expected 15 files, found $files:"$'\n'"$contents"

[ "$(dpkg-deb -f "$deb" Package)" = additive-color-mixing ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.0 ] || fail "wrong version: $(dpkg-deb -f "$deb" Version)"
grep -q libqt6widgets6 <<<"$(dpkg-deb -f "$deb" Depends)" || fail "does not depend on Qt Widgets"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "does not recommend qt6-wayland"

# The program as installed: stripped, and finding Qt where the system keeps it.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/additive-color-mixing
sections=$(readelf -S -W "$program")
! grep -qE '\.symtab|\.debug_' <<<"$sections" || fail "the program is not stripped"
dynamic=$(readelf -d "$program")
! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" \
    || fail "the program carries a search path: $(grep PATH <<<"$dynamic")"

# lintian's errors and warnings, and in a hardened build its notes on missing hardening too.
# It warns when run as root, which the test command may well be.
report=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1 \
    | grep -v 'running with root privileges' || true)
echo "lintian: ${report:-no tags}"
! grep -qE '^[EW]: ' <<<"$report" || fail "lintian found errors or warnings"
if [ "$hardened" = --hardened ]; then
    ! grep -q 'hardening-no-' <<<"$report" || fail "the program misses some of Debian's hardening"
fi
echo "package holds what it should and is lintian-clean: $(basename "$deb")," \
     "$(dpkg-deb -f "$deb" Installed-Size) KiB installed"
