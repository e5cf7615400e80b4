#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes docs/intro.png and docs/menu.png from the real program, and
# docs/pause-example.png from the example game, in real windows under Xvfb;
# copies docs/web.png from the browser test, which it runs. Installs what is
# missing and builds the dev preset first.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup/install-deps.sh test
tools/setup/install-deps.sh web
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" >/dev/null
ctest --preset dev -R '^web\.browser$'
KORVANE_CAPTION=$(cat build/caption.txt)
export KORVANE=$PWD/build/korvane PICTURES=$PWD/data KORVANE_CAPTION
source tests/lib/xsession.sh

start_xvfb
start_korvane
shows data/intro.bmp
screenshot docs/intro.png
press space
shows data/menu.bmp
screenshot docs/menu.png
press Escape
press Escape
exits_with 0

KORVANE=$PWD/build/examples/pause/pause_example WINDOW_NAME='^Korvane pause example$'
start_korvane
sleep 1.5 # let the box travel
press p
sleep 0.5
screenshot docs/pause-example.png
press Escape
exits_with 0
cp build/tests/web/scratch/page.png docs/web.png
echo "wrote docs/intro.png, docs/menu.png, docs/pause-example.png and docs/web.png"
