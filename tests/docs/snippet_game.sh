#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs a game made of a document's snippets. With no display it must say it
# has no window and exit with status 1 at once; under SDL's dummy driver it
# must run until asked to quit (SDL turns SIGTERM into a quit request) and
# then exit with status 0.
# usage: snippet_game.sh none|dummy GAME
set -euo pipefail
display=$1
game=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT

case $display in
none)
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" 2>"$err" || status=$?
    cat "$err" >&2
    [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1 (124: still running)" >&2; exit 1; }
    grep -q "no window" "$err" || { echo "FAIL: it did not say that it has no window" >&2; exit 1; }
    ;;
dummy)
    timeout -k 5 20 "$game" 2>"$err" &
    pid=$!
    sleep 1
    kill -0 "$pid" 2>/dev/null || { cat "$err" >&2; echo "FAIL: the game ended before it was asked to" >&2; exit 1; }
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { cat "$err" >&2; echo "FAIL: exit status $status after a quit request, expected 0" >&2; exit 1; }
    ;;
*)
    echo "usage: snippet_game.sh none|dummy GAME" >&2
    exit 2
    ;;
esac
echo "ok"
