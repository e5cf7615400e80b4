#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The browser test: installs what it needs (skipping only when emscripten
# cannot be installed), builds the program's page into OUT/site and the pause
# example's into OUT/pause-site, installs playwright-core from this folder's
# lockfile into OUT/node (it drives Debian's chromium and downloads no
# browser), and runs browser.test.js against the pages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(realpath -m "${1:?usage: $0 OUT}")

if ! "$root/tools/install-deps.sh" web; then
    if ! command -v em++ >/dev/null; then
        echo "skipped: emscripten cannot be installed here, so there is no browser build to test"
        exit 77
    fi
    echo "the browser test's other tools could not be installed" >&2
    exit 1
fi

"$root/web/build.sh" --out "$out/site"
# A game on the engine, built the way the README tells games to.
"$root/web/build.sh" --out "$out/pause-site" "$root"/examples/pause/{main,playstate,pausestate,input,blocktext}.cpp "$root/src/gameengine.cpp"

mkdir -p "$out/node"
if ! cmp -s "$here/package-lock.json" "$out/node/package-lock.json" || [ ! -d "$out/node/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$out/node/"
    (cd "$out/node" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi

mkdir -p "$out/scratch"
SITE="$out/site" PAUSE_SITE="$out/pause-site" OUT="$out/scratch" NODE_PATH="$out/node/node_modules" \
    node --test --test-reporter=spec "$here/browser.test.js"
