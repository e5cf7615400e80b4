#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds a game on the engine for the browser with Debian's emscripten,
# offline: index.html with its script and WebAssembly, and the files of the
# game's working directory beside them.
#
#   web/build.sh [--out DIR] [--data DIR] [SOURCE.cpp ...]
#
# With no sources it builds Korvane itself, from the desktop program's own
# sources (src/) and its pictures (data/), into build-web/site. A game names
# its own sources (with src/gameengine.cpp) and its --data folder, if any. The
# browser's SDL layer (web/*.cpp) is added to every build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/build-web/site
data=
sources=()
while [ $# -gt 0 ]; do
    case "$1" in
    --out) site=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    *) sources+=("$1"); shift ;;
    esac
done
if [ ${#sources[@]} -eq 0 ]; then
    sources=("$root"/src/*.cpp)
    data=$root/data
fi
site=$(realpath -m "$site")
work=$(dirname "$site")/$(basename "$site")-work
mkdir -p "$site" "$work"

# The working directory's files, fetched by the page before the program starts.
files=()
[ -n "$data" ] && for file in "$data"/*; do [ -f "$file" ] && files+=("$file"); done
names=
for file in "${files[@]}"; do names+="\"${file##*/}\","; done
echo "Module.workingFiles = [${names%,}];" >"$work/working-files.js"
[ ${#files[@]} -eq 0 ] || cp "${files[@]}" "$site/"

# Games include the engine as <korvane/...>: the two public headers and the
# version header, made here as the desktop build makes them.
version=$(sed -n 's/^project(korvane VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1 \2 \3/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in $root/CMakeLists.txt" >&2; exit 1; }
read -r major minor patch <<<"$version"
mkdir -p "$work/include/korvane"
cp "$root/src/gameengine.h" "$root/src/gamestate.h" "$work/include/korvane/"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/" -e "s/@PROJECT_VERSION_MINOR@/$minor/" -e "s/@PROJECT_VERSION_PATCH@/$patch/" \
    "$root/src/version.h.in" >"$work/include/korvane/version.h"

# Emscripten's optimiser needs Debian's acorn, which this node does not find alone.
export NODE_PATH=/usr/share/nodejs

# ASYNCIFY: the game's own main loop gives the page back at each flip
# (web/flip_yields.cpp). FS: the page can reach the working directory.
# MINIFY_HTML=0: this emscripten fails minifying an .html output at -O2.
em++ -std=c++17 -O2 -Wall -Wextra -Wpedantic ${CI:+-Werror} \
    -I"$work/include" -include "$root/web/sdl12_rwops.h" -include "$root/web/sdl12_keyboard.h" \
    -sUSE_SDL=1 -sSTB_IMAGE=1 -sASYNCIFY -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_RUNTIME_METHODS=FS -sENVIRONMENT=web -sMINIFY_HTML=0 \
    --shell-file "$root/web/shell.html" --pre-js "$work/working-files.js" --pre-js "$root/web/page.js" \
    "${sources[@]}" "$root"/web/*.cpp -o "$site/index.html"
echo "built $site/index.html"
