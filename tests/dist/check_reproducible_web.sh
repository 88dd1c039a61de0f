#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser program again from a copy of the sources in another folder, the way
# WEB_BUILD_DIR was configured, and checks that both build trees give the same single page, the
# same web folder and the same archive of it, bit for bit for the same SOURCE_DATE_EPOCH; and
# that nothing of the build machine is in them: none of its paths, and not today's date.
#   check_reproducible_web.sh SOURCE_DIR WEB_BUILD_DIR
set -euo pipefail
check=check_reproducible_web source=$1 build=$2
. "$(dirname "$0")/other_build.sh"

# The other build makes only the program, its pages and the archive, not the tests. Emscripten's
# compiler needs Node.js's own modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$work/sources" -B "$work/other-build" -DBUILD_TESTING=OFF \
    "${same_flags[@]}" \
    -DWEB_ICON_DIR="$(cached WEB_ICON_DIR)" >/dev/null
build_both web_archive

name=$(cached CMAKE_PROJECT_NAME)
pages=("$name.html")
for file in "$build"/web/*; do
    pages+=("web/$(basename "$file")")
done
archive=$(basename "$build"/*-web.tar.gz)
for file in "${pages[@]}" "$archive"; do
    cmp "$build/$file" "$work/other-build/$file" \
        || fail "two builds of the same sources gave different files $file:"$'\n'"$(
            diff "$build/$file" "$work/other-build/$file" | head -c 2000 || true)"
done
# The pages hold the program's script, and its WebAssembly in base64: those two are searched as
# they were built.
for marker in "$source" "$build" "$work" /home/ /root/ /usr/ /tmp/ \
              "$(date -u +%F)" "$(date -u +'%b %e %Y')"; do
    for file in "${pages[@]}" "$name.js" "$name.wasm"; do
        ! grep -aqF -- "$marker" "$build/$file" \
            || fail "$file holds \"$marker\", which comes from the build machine"
    done
done
echo "two builds in different folders gave the same page, web folder and archive" \
     "($(sha256sum "$build/$archive" | cut -c1-16)), with nothing of the build machine in them"
