#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Follows docs/using-the-engine.md word for word, as a game developer would,
# with HOME in a fresh temporary folder: builds and installs the engine with
# the page's commands, builds the consumer game (game/, whose CMakeLists.txt
# has the page's CMake lines) or its mygame.cpp with the page's pkg-config
# command, and runs it under SDL's dummy video driver. The way build-tree
# builds the game without installing, finding the engine in BUILD_DIR. The way misuse builds the game and
# tests/misuse/misuse_game.cpp against the installed headers with GCC and
# clang and the warnings games turn on, and checks that the installed engine
# stops each misuse.
# usage: consumer.sh find_package|pkg-config|build-tree|misuse SOURCE_DIR BUILD_DIR
set -euo pipefail
way=$1
source_dir=$2
build=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/korvane-consumer.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The marked blocks, taken apart from their use, so that a missing one stops the test.
page=$source_dir/docs/using-the-engine.md
install_commands=$(sh "$source_dir/tests/docs/snippets.sh" "$page" install)
cmake_lines=$(sh "$source_dir/tests/docs/snippets.sh" "$page" find_package)
pkg_config_command=$(sh "$source_dir/tests/docs/snippets.sh" "$page" pkg-config)

export HOME=$work/home
mkdir "$HOME"
cd "$work"
cp "$here/game/mygame.cpp" mygame.cpp
unset CMAKE_PREFIX_PATH PKG_CONFIG_PATH

if [ "$way" = build-tree ]; then
    export CMAKE_PREFIX_PATH=$build
else
    echo "== the page's install commands"
    echo "$install_commands"
    # They run in a clone of this repository; here, beside it, the source is named.
    eval "${install_commands//"cmake -S . "/"cmake -S \"$source_dir\" "}" >/dev/null
fi

case $way in
find_package | build-tree)
    echo "== the consumer game, which has the page's CMake lines"
    bash "$here/documented.sh" "$page" <<<"$cmake_lines"
    cmake -S "$here/game" -B game-build >/dev/null
    cmake --build game-build >/dev/null
    game-build/mygame
    ;;
pkg-config)
    echo "== the page's pkg-config command"
    echo "$pkg_config_command"
    eval "$pkg_config_command"
    ./mygame
    ;;
misuse)
    flags=$(pkg-config --cflags --libs korvane-engine)
    [[ $flags == *"-I$HOME/.local/"* ]] || { echo "the headers are not taken from the install: $flags" >&2; exit 1; }
    warnings=(-std=c++11 -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
    for compiler in g++ clang++; do
        extra=()
        [ "$compiler" = clang++ ] && extra=(-Wdocumentation)
        for game in mygame "$source_dir/tests/misuse/misuse_game"; do
            echo "== $compiler ${warnings[*]} ${extra[*]} ${game##*/}.cpp"
            # shellcheck disable=SC2086 # pkg-config prints words to split
            "$compiler" "${warnings[@]}" "${extra[@]}" -o "${game##*/}-$compiler" "$game.cpp" $flags
        done
    done
    bash "$source_dir/tests/misuse/misuse.sh" ./misuse_game-g++
    bash "$source_dir/tests/misuse/misuse.sh" ./misuse_game-clang++
    ;;
*)
    echo "usage: consumer.sh find_package|pkg-config|build-tree|misuse SOURCE_DIR BUILD_DIR" >&2
    exit 2
    ;;
esac
