#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Unpacks both Debian packages from DEBS_DIR into a folder of their own (no
# installing), runs the unpacked command under Xvfb until its window shows the
# intro, ends it with ESCAPE, and builds the consumer game (tests/consumer/game)
# against the unpacked engine package with find_package, and its mygame.cpp
# with pkg-config, and runs them; then a
# game that misuses the engine, which must stop at each misuse.
# usage: unpacked.sh DEBS_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d /tmp/korvane-unpacked.XXXXXX)
trap 'rm -rf "$root"' EXIT
for deb in "$1"/korvane_*.deb "$1"/libkorvane-engine-dev_*.deb; do
    dpkg-deb -x "$deb" "$root"
done

# The launcher finds the program and its pictures from where it lies, whatever
# the working folder. It picks the dummy sound driver, so SDL's sound start-up
# has nothing to say even without a home folder; on X11 the engine keeps SDL
# off OpenGL, so the program maps no OpenGL library.
(
    export KORVANE=$root/usr/games/korvane PICTURES=/ RUN_UNDER="env HOME=/nonexistent"
    # shellcheck source=tests/lib/xsession.sh
    source "$here/../../tests/lib/xsession.sh"
    start_xvfb
    start_korvane
    tr '\0' '\n' <"/proc/$korvane_pid/environ" | grep -qx SDL_AUDIODRIVER=dummy ||
        { echo "the launcher did not set SDL_AUDIODRIVER=dummy" >&2; exit 1; }
    shows "$root/usr/share/games/korvane/intro.bmp"
    mapped=$("${MAPPED_GL_LIBRARIES:?the tool that lists them, which CMake hands the tests}" "$korvane_pid")
    [ -z "$mapped" ] || { echo "the packaged program maps: $mapped" >&2; exit 1; }
    press Escape
    exits_with 0
    [ ! -s "$session_dir/stderr" ] || { echo "the program said:" >&2; cat "$session_dir/stderr" >&2; exit 1; }

    # The player's own pictures: an intro.bmp (the menu picture, to tell it
    # apart) in the folder the command is started from, else in
    # $XDG_DATA_HOME/korvane, else in ~/.local/share/korvane, is the one shown.
    menu=$root/usr/share/games/korvane/menu.bmp
    players=$session_dir/players
    for where in started-from xdg-data-home home; do
        rm -rf "$players" && mkdir -p "$players/start" "$players/data/korvane" "$players/home/.local/share/korvane"
        case $where in
        started-from) cp "$menu" "$players/start/intro.bmp" ;;
        xdg-data-home) cp "$menu" "$players/data/korvane/intro.bmp" ;;
        home) cp "$menu" "$players/home/.local/share/korvane/intro.bmp" ;;
        esac
        environment=(HOME="$players/home")
        [ $where = home ] || environment+=(XDG_DATA_HOME="$players/data")
        PICTURES=$players/start RUN_UNDER="env ${environment[*]}" start_korvane
        shows "$menu" || { echo "the player's intro.bmp ($where) is not shown" >&2; exit 1; }
        press Escape
        exits_with 0
    done
)
echo "unpacked: the command ran from $root and ended with 0, and found the player's pictures"

# The engine package as a game developer uses it, found both ways, and nowhere
# but in the unpacked folder.
game=$here/../consumer/game
cmake -S "$game" -B "$root/game/build" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
grep -q "^korvane_engine_DIR:PATH=$root/" "$root/game/build/CMakeCache.txt" ||
    { echo "find_package found an engine outside the unpacked package" >&2; exit 1; }
cmake --build "$root/game/build" >/dev/null

pc_dir=$(dirname "$(find "$root/usr/lib" -name korvane-engine.pc)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs korvane-engine)
[[ $flags == *"-I$root/"* ]] ||
    { echo "pkg-config gave the flags of an engine outside the unpacked package: $flags" >&2; exit 1; }
# shellcheck disable=SC2086 # pkg-config prints words to split
c++ -std=c++17 -o "$root/game/game-pc" "$game/mygame.cpp" $flags

"$root/game/build/mygame"
"$root/game/game-pc"

# The package's engine, built with Debian's optimising flags, stops each misuse
# with its message.
# shellcheck disable=SC2086 # pkg-config prints words to split
c++ -std=c++11 -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror -o "$root/game/misuse_game" \
    "$here/../misuse/misuse_game.cpp" $flags
bash "$here/../misuse/misuse.sh" "$root/game/misuse_game"
