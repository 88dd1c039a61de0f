#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program again from a copy of the sources in another folder, the way BUILD_DIR was
# configured, and checks that both build trees give a bit-identical Debian package for the same
# SOURCE_DATE_EPOCH: no path of a checkout or a build folder may reach the package.
#   check_reproducible_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
check=check_reproducible_package source=$1 build=$2
. "$(dirname "$0")/other_build.sh"

# Only what the package holds is built, and installing does not build everything first.
cmake -S "$work/sources" -B "$work/other-build" -DBUILD_TESTING=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
    "${same_flags[@]}" \
    -DDEBIAN_BUILD_FLAGS="$(cached DEBIAN_BUILD_FLAGS)" \
    -DSANITIZE="$(cached SANITIZE)" >/dev/null
cmake --build "$work/other-build" --parallel "$(nproc)" \
    --target additive-color-mixing icons debian_documents >/dev/null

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
