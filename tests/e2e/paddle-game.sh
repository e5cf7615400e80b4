#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The paddle example in a real X window, started bare (no launcher, no SDL
# setting), played by real key presses: title, SPACE to play, P to pause and
# P again, then the ball is missed and the game-over screen shows; ESCAPE
# ends it with status 0. Each screen is told by its background, read from a
# screenshot at RGB565 precision. Started bare, it maps no OpenGL library.
# usage: paddle-game.sh GAME
set -euo pipefail
export KORVANE=$1 WINDOW_NAME='^Korvane paddle example$'
PICTURES=$(mktemp -d /tmp/korvane-paddle.XXXXXX) # its working folder; it reads nothing there
export PICTURES
# shellcheck source=../lib/xsession.sh
source "$(dirname "$0")/../lib/xsession.sh"
trap 'end_session; rm -rf "$PICTURES"' EXIT

# corner: the top left background pixel now, as "R G B" in 5/6/5 bits.
corner() {
    local r g b
    screenshot "$session_dir/shot.png" || return 1
    read -r r g b < <(convert "$session_dir/shot.png" -format \
        '%[fx:int(255*p{2,2}.r)] %[fx:int(255*p{2,2}.g)] %[fx:int(255*p{2,2}.b)]\n' info:)
    echo "$((r >> 3)) $((g >> 2)) $((b >> 3))"
}

# shows_background R G B [SECONDS]: waits for the screen with that background.
shows_background() {
    local expected seen=""
    expected="$(($1 >> 3)) $(($2 >> 2)) $(($3 >> 3))"
    for _ in $(seq $((${4:-3} * 10))); do
        seen=$(corner || true)
        [ "$seen" = "$expected" ] && return 0
        sleep 0.1
    done
    echo "the background is $seen (5/6/5 bits), expected $expected" >&2
    return 1
}

start_xvfb
start_korvane
shows_background 30 70 40 # the title
press space
shows_background 10 10 40 # playing
mapped=$("${MAPPED_GL_LIBRARIES:?the tool that lists them, which CMake hands the tests}" "$korvane_pid")
[ -z "$mapped" ] || { echo "started bare, the game maps: $mapped" >&2; exit 1; }
press p
sleep 0.3
read -r _ _ blue < <(corner)
((blue > 0 && blue < 40 >> 3)) || { echo "paused, the game does not show dimmed (blue $blue)" >&2; exit 1; }
press p
shows_background 10 10 40 # playing again
shows_background 80 15 20 5 # the ball missed: game over
press Escape
exits_with 0
echo "paddle-game: ok"
