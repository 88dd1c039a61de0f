#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs Windows console programs under Wine, one after another, in a new prefix of their own, and
# fails if any of them fails. The prefix and its wineserver go when this ends, however it ends.
#   run_in_wine.sh WINE64 WINESERVER PROGRAM.exe...
set -eu
wine=$1
server=$2
shift 2
prefix=$(mktemp -d)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Console programs: no window, so no display is needed.
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    "$server" -k 2>/dev/null || true
    rm -rf -- "$prefix"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
status=0
for program in "$@"; do
    echo "==> $(basename "$program") under Wine"
    "$wine" "$program" || status=1
done
exit "$status"
