#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The browser build's tests, each skipped (77) only when emscripten cannot be
# installed:
#   streams OUT  the browser's SDL layer's streams, built with emscripten and
#                run under node;
#   browser OUT  builds the program's page into OUT/site, the pause
#                example's into OUT/pause-site, the engine guide's game's and
#                a page of SDL calls beside them, installs playwright-core from
#                this folder's lockfile into OUT/node (it drives Debian's
#                chromium and downloads no browser), and runs browser.test.js.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
kind=${1:?usage: $0 streams|browser OUT}
out=$(realpath -m "${2:?usage: $0 streams|browser OUT}")

if ! "$root/tools/setup/install-deps.sh" web; then
    if ! command -v em++ >/dev/null; then
        echo "skipped: emscripten cannot be installed here, so there is no browser build to test"
        exit 77
    fi
    echo "the browser tests' other tools could not be installed" >&2
    exit 1
fi
mkdir -p "$out"

if [ "$kind" = streams ]; then
    # SINGLE_FILE: this emscripten's loader cannot fetch a .wasm file under node.
    NODE_PATH=/usr/share/nodejs em++ -std=c++17 -O1 -Wall -Wextra -Wpedantic ${CI:+-Werror} \
        -include "$root/web/sdl12_rwops.h" -sUSE_SDL=1 -sSTB_IMAGE=1 \
        -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 \
        "$here/streams_test.cpp" "$root/web/sdl_web.cpp" -o "$out/streams_test.js"
    cd "$out" && exec node streams_test.js
fi

"$root/web/build.sh" --out "$out/site"
# A game on the engine, built the way the README tells games to.
pause_sources=()
for source in "$root"/examples/pause/*.cpp; do
    [[ $source == *_test.cpp ]] || pause_sources+=("$source")
done
"$root/web/build.sh" --out "$out/pause-site" "${pause_sources[@]}" "$root/src/gameengine.cpp"
# The engine guide's game, which reads held keys, and the SDL calls the browser
# build offers that no game here makes.
sh "$root/tests/readme/cpp_snippets.sh" "$root/docs/engine.md" "$out/guide_game.cpp"
"$root/web/build.sh" --out "$out/guide-site" "$out/guide_game.cpp" "$root/src/gameengine.cpp"
"$root/web/build.sh" --out "$out/calls-site" "$here/sdl_calls.cpp"

mkdir -p "$out/node"
if ! cmp -s "$here/package-lock.json" "$out/node/package-lock.json" || [ ! -d "$out/node/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$out/node/"
    (cd "$out/node" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi

mkdir -p "$out/scratch"
SITE="$out/site" PAUSE_SITE="$out/pause-site" GUIDE_SITE="$out/guide-site" CALLS_SITE="$out/calls-site" OUT="$out/scratch" NODE_PATH="$out/node/node_modules" \
    node --test --test-reporter=tap "$here/browser.test.js"
