#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The browser build's tests, each skipped (77), saying why, when a tool it
# needs is not installed (tools/setup/install-deps.sh web installs them):
#   streams OUT  the browser's SDL layer's streams, built with emscripten and
#                run under node;
#   browser OUT  builds the program's page into OUT/program/site (the web
#                preset), the pause and paddle examples', the engine guide's game's, a
#                page of SDL calls and one of the picture table into OUT/pages (pages/), installs playwright-core from
#                this folder's lockfile into OUT/node (it drives Debian's
#                chromium and downloads no browser), and runs browser.test.js.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
kind=${1:?usage: $0 streams|browser OUT}
out=$(realpath -m "${2:?usage: $0 streams|browser OUT}")

tools=(em++ node python3)
[ "$kind" = browser ] && tools+=(npm chromium)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null ||
        { echo "skipped: $tool is not installed (tools/setup/install-deps.sh web)"; exit 77; }
done
mkdir -p "$out"
# Emscripten's toolchain file, as the web preset names it.
toolchain=$(python3 -c 'import json, sys
print(next(p["toolchainFile"] for p in json.load(open(sys.argv[1]))["configurePresets"] if p["name"] == "web"))' \
    "$root/CMakePresets.json")
pages=(-S "$here/pages" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

# The program's page as users build it (the web preset), and the tests' own
# pages and node program (pages/), each in a build folder of its own: the two
# tests may run at once.
if [ "$kind" = streams ]; then
    cmake "${pages[@]}" -B "$out/streams-build" >/dev/null
    cmake --build "$out/streams-build" --target streams_test >/dev/null
    cd "$out/streams-build" && exec node streams_test.js
fi

(cd "$root" && cmake --preset web -B "$out/program" >/dev/null && cmake --build "$out/program" >/dev/null)
"$root/tests/helpers/make-magick-pictures.sh" "$out/magick"
cmake "${pages[@]}" -B "$out/pages" -DKORVANE_MAGICK_PICTURES="$out/magick" >/dev/null
cmake --build "$out/pages" --target pause paddle guide calls pictures >/dev/null

mkdir -p "$out/node"
if ! cmp -s "$here/package-lock.json" "$out/node/package-lock.json" || [ ! -d "$out/node/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$out/node/"
    (cd "$out/node" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi

mkdir -p "$out/scratch"
SITE="$out/program/site" PAUSE_SITE="$out/pages/pause-site" PADDLE_SITE="$out/pages/paddle-site" GUIDE_SITE="$out/pages/guide-site" CALLS_SITE="$out/pages/calls-site" PICTURES_SITE="$out/pages/pictures-site" OUT="$out/scratch" NODE_PATH="$out/node/node_modules" \
    node --test --test-reporter=tap "$here/browser.test.js"
