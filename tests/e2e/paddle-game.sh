#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The paddle example in a real X window, started bare (no launcher, no SDL
# setting), played through its four screens by real key presses
# (tests/lib/paddle.sh). Started bare, it maps no OpenGL library.
# usage: paddle-game.sh GAME
set -euo pipefail
export KORVANE=$1 WINDOW_NAME='^Korvane paddle example$'
PICTURES=$(mktemp -d /tmp/korvane-paddle.XXXXXX) # its working folder; it reads nothing there
export PICTURES
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
# shellcheck source=../lib/paddle.sh
source "$(dirname "$0")/../lib/paddle.sh"
trap 'end_session; rm -rf "$PICTURES"' EXIT

start_xvfb
start_korvane
mapped=$("${MAPPED_GL_LIBRARIES:?the tool that lists them, which CMake hands the tests}" "$korvane_pid")
[ -z "$mapped" ] || { echo "started bare, the game maps: $mapped" >&2; exit 1; }
plays_paddle
echo "paddle-game: ok"
