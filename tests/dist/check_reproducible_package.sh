#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program again from a copy of the sources in another folder, the way BUILD_DIR was
# configured, and checks that both build trees give a bit-identical Debian package for the same
# SOURCE_DATE_EPOCH: no path of a checkout or a build folder may reach the package.
#   check_reproducible_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_reproducible_package: $*" >&2; exit 1; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

mkdir "$work/sources"
tar -C "$source" --exclude='./build*' --exclude=./.git --exclude=./.cache --exclude=__pycache__ \
    -cf - . | tar -C "$work/sources" -xf -
# Only what the package holds is built, and installing does not build everything first.
cmake -S "$work/sources" -B "$work/other-build" -DBUILD_TESTING=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
    -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
    -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(cached CMAKE_EXE_LINKER_FLAGS)" \
    -DDEBIAN_BUILD_FLAGS="$(cached DEBIAN_BUILD_FLAGS)" \
    -DSANITIZE="$(cached SANITIZE)" >/dev/null
cmake --build "$work/other-build" --parallel "$(nproc)" \
    --target additive-color-mixing icons debian_documents >/dev/null

export SOURCE_DATE_EPOCH=1797076800 # 2026-12-12 12:00 UTC, the date of the changelog
cpack --config "$build/CPackConfig.cmake" -B "$work/one" >/dev/null
cpack --config "$work/other-build/CPackConfig.cmake" -B "$work/other" >/dev/null
one=$(ls "$work"/one/*.deb)
other=$(ls "$work"/other/*.deb)
if ! cmp -s "$one" "$other"; then
    dpkg-deb -x "$one" "$work/one/root"
    dpkg-deb -x "$other" "$work/other/root"
    fail "two builds of the same sources gave different packages:"$'\n'"$(
        diff -r "$work/one/root" "$work/other/root" || true)"
fi
echo "two builds in different folders gave the same package: $(sha256sum "$one" | cut -c1-16)"
