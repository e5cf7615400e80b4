#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the consumer game (game/), taking the engine in as a subproject, with
# add_subdirectory or with FetchContent from a file:// clone of this
# repository's HEAD, on a configuration where GoogleTest, Google Benchmark and
# X11 cannot be found. Then checks that the host got the engine and nothing
# else of ours: no other target, test or package settings, none of our build
# flags on the engine, and nothing of ours installed unless it sets
# KORVANE_INSTALL.
# usage: subproject.sh add_subdirectory|fetchcontent SOURCE_DIR
set -euo pipefail
route=$1
source_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/korvane-host.XXXXXX)
trap 'rm -rf "$work"' EXIT
build=$work/build

fail() {
    echo "host ($route): $*" >&2
    exit 1
}

config=(--no-warn-unused-cli -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON)
case $route in
add_subdirectory)
    config+=(-DKORVANE_FROM=subdirectory -DKORVANE_SOURCE_DIR="$source_dir")
    ;;
fetchcontent)
    git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: $source_dir is no git checkout"; exit 77; }
    # Committed work only, as a fresh clone in CI has it.
    git clone --quiet --bare "$source_dir" "$work/korvane.git"
    config+=(-DKORVANE_FROM=fetchcontent -DKORVANE_GIT_URL="file://$work/korvane.git" -DKORVANE_GIT_TAG="$(git -C "$source_dir" rev-parse HEAD)")
    ;;
*)
    echo "usage: subproject.sh add_subdirectory|fetchcontent SOURCE_DIR" >&2
    exit 2
    ;;
esac

# The CMake file API lists every target of the configured build.
mkdir -p "$build/.cmake/api/v1/query"
touch "$build/.cmake/api/v1/query/codemodel-v2"
cmake -S "$here/game" -B "$build" "${config[@]}" >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "configuring failed"; }
cmake --build "$build" -j2 >"$work/build.log" || { cat "$work/build.log"; fail "building failed"; }

reply=$build/.cmake/api/v1/reply
codemodel=$(jq -r '.reply["codemodel-v2"].jsonFile' "$reply"/index-*.json)
targets=$(jq -r '.configurations[].targets[].name' "$reply/$codemodel" | sort -u | xargs)
[ "$targets" = "korvane_engine mygame" ] || fail "targets are \"$targets\", expected \"korvane_engine mygame\""

tests=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 1 ] || fail "the host's ctest has $tests tests, expected its own 1"
ctest --test-dir "$build" --output-on-failure >/dev/null || fail "the game failed"

[ ! -e "$build/CPackConfig.cmake" ] || fail "the host's CPack configuration was written"

# The host set no build type, so the engine is built without optimisation or
# debugging information, and in the host's C++11, like the game.
compile_command() {
    jq -r --arg name "$1" '.[] | select(.file | endswith("/" + $name)) | .command' "$build/compile_commands.json"
}
engine_command=$(compile_command gameengine.cpp)
game_command=$(compile_command mygame.cpp)
if [ -z "$engine_command" ] || [ -z "$game_command" ]; then
    fail "compile commands are missing"
fi
for flag in -O2 -g -Wall; do
    [[ " $engine_command " != *" $flag "* ]] || fail "the engine is built with $flag: $engine_command"
done
for command in "$engine_command" "$game_command"; do
    [[ " $command " == *" -std=c++11 "* ]] || fail "not built as C++11: $command"
done

installed() {
    rm -rf "$work/prefix"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    (cd "$work/prefix" && find . -type f | sort | xargs)
}
files=$(installed)
[ "$files" = "./bin/mygame" ] || fail "the host's install put in \"$files\", expected only ./bin/mygame"

cmake -DKORVANE_INSTALL=ON "$build" >/dev/null
files=$(installed)
for file in ./bin/mygame ./include/korvane/gamestate.h ./include/korvane/version.h ./lib/libkorvane_engine.a \
    ./lib/cmake/korvane_engine/korvane_engine-config.cmake; do
    [[ " $files " == *" $file "* ]] || fail "with KORVANE_INSTALL=ON, $file was not installed: $files"
done
[[ "$files" != *korvane/korvane* ]] || fail "the program was installed: $files"

echo "host ($route): the engine and nothing else; targets: $targets"
