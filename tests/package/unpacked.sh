#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Unpacks both Debian packages from DEBS_DIR into a folder of their own (no
# installing), runs the unpacked command under Xvfb until its window shows the
# intro, ends it with ESCAPE, and builds and runs a small game against the
# unpacked engine package.
# usage: unpacked.sh DEBS_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d /tmp/korvane-unpacked.XXXXXX)
for deb in "$1"/korvane_*.deb "$1"/libkorvane-engine-dev_*.deb; do
    dpkg-deb -x "$deb" "$root"
done

# The launcher finds the program and its pictures from where it lies, whatever
# the working folder. It picks the dummy sound driver, so SDL's sound start-up
# has nothing to say even without a home folder.
export KORVANE=$root/usr/games/korvane PICTURES=/ RUN_UNDER="env HOME=/nonexistent"
unset SDL_AUDIODRIVER
source "$here/../e2e/xsession.sh"
trap 'end_session; rm -rf "$root"' EXIT
start_xvfb
start_korvane
tr '\0' '\n' <"/proc/$korvane_pid/environ" | grep -qx SDL_AUDIODRIVER=dummy ||
    { echo "the launcher did not choose the dummy sound driver" >&2; exit 1; }
shows "$root/usr/share/games/korvane/intro.bmp"
press Escape
exits_with 0
[ ! -s "$session_dir/stderr" ] || { echo "the program said:" >&2; cat "$session_dir/stderr" >&2; exit 1; }
echo "unpacked: the command ran from $root and ended with 0"

cmake -S "$here/../consumer" -B "$root/consumer" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
grep -q "^korvane_engine_DIR:PATH=$root/" "$root/consumer/CMakeCache.txt" ||
    { echo "the game found an engine outside the unpacked package" >&2; exit 1; }
cmake --build "$root/consumer" >/dev/null
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/consumer/consumer"
