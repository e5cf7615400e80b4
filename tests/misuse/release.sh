#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the engine from SOURCE_DIR in a Release configuration, as a game that
# takes it in with add_subdirectory and asks for Release, builds misuse_game.cpp
# against it with the warnings games use, and runs misuse.sh on it.
# usage: release.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "${1:?usage: release.sh SOURCE_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/korvane-misuse.XXXXXX)
trap 'rm -rf "$work"' EXIT

cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(misuse LANGUAGES CXX)
add_subdirectory($source_dir korvane)
add_executable(misuse_game $here/misuse_game.cpp)
target_compile_options(misuse_game PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
target_link_libraries(misuse_game PRIVATE korvane::engine)
CMAKE
cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >"$work/build.log" || { cat "$work/build.log"; exit 1; }

# What makes it Release: optimised, and assertions compiled out.
engine_command=$(jq -r '.[] | select(.file | endswith("/gameengine.cpp")) | .command' \
    "$work/build/compile_commands.json")
for flag in -O3 -DNDEBUG; do
    [[ " $engine_command " == *" $flag "* ]] || { echo "the engine was not built as Release: $engine_command" >&2; exit 1; }
done
"$here/misuse.sh" "$work/build/misuse_game"
