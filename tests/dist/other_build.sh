# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2154
# What the reproducibility checks (check_reproducible_*.sh) share; each sets check (its name),
# source (the checkout) and build (the build it checks), then sources this file. It gives them a
# work folder that goes when the check ends, a way to fail, the checked build's settings
# (cached NAME) with its build type and flags for the other build (same_flags), a copy of the
# sources in another folder to build that from, the date every archive of both builds carries,
# and a way to build a target in both (build_both TARGET).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$check: $*" >&2; exit 1; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

mkdir "$work/sources"
tar -C "$source" --exclude='./build*' --exclude=./release --exclude=./.git --exclude=./.cache \
    --exclude=__pycache__ -cf - . | tar -C "$work/sources" -xf -
export SOURCE_DATE_EPOCH=1797076800 # 2026-12-12 12:00 UTC, the date of the changelog
same_flags=(-DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)"
            -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)"
            -DCMAKE_EXE_LINKER_FLAGS="$(cached CMAKE_EXE_LINKER_FLAGS)")
build_both() {
    for tree in "$build" "$work/other-build"; do
        cmake --build "$tree" --parallel "$(nproc)" --target "$1" >/dev/null
    done
}
