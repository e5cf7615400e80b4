#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the program for the browser with Debian's emscripten, offline, into
# the folder given (build-web/site by default): index.html with its script and
# WebAssembly beside it, and the pictures the program reads. The sources are
# the desktop program's own (src/), with the browser's SDL layer from web/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$(realpath -m "${1:-$root/build-web/site}")
work=$(dirname "$site")/web-build
mkdir -p "$site" "$work"

# Emscripten's optimiser needs Debian's acorn, which this node does not find alone.
export NODE_PATH=/usr/share/nodejs

# The files of the program's working directory, fetched by the page before the
# program starts.
pictures=("$root"/data/*.bmp)
names=$(printf '"%s",' "${pictures[@]##*/}")
echo "Module.workingFiles = [${names%,}];" >"$work/working-files.js"
cp "${pictures[@]}" "$site/"

# Asyncify lets the program's own main loop give the page back to the browser
# at each flip (flip_yields.cpp).
sources=("$root"/src/*.cpp "$root"/web/*.cpp)

# MINIFY_HTML=0: this emscripten fails minifying an .html output at -O2.
em++ -std=c++17 -O2 -Wall -Wextra -Wpedantic ${CI:+-Werror} \
    -I"$root/src" -include "$root/web/sdl12_rwops.h" \
    -sUSE_SDL=1 -sSTB_IMAGE=1 -sASYNCIFY -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_RUNTIME_METHODS=FS -sENVIRONMENT=web -sMINIFY_HTML=0 \
    --shell-file "$root/web/shell.html" --pre-js "$work/working-files.js" --pre-js "$root/web/page.js" \
    "${sources[@]}" -o "$site/index.html"
echo "built $site/index.html"
