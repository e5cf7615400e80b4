#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Configures a cross-build of this tree for 64-bit Windows in BUILD_DIR, with
# Debian's mingw-w64 and SDL 1.2 built from Debian's source (deps.sh), as
# `./package --windows` and tests/windows/wine-check.sh build it. With --tests
# it also builds the unit tests, with GoogleTest and the posix thread model it
# needs. Other arguments go to cmake.
# usage: configure.sh BUILD_DIR [--tests] [CMAKE_ARG...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
roots=$("$here/deps.sh" sdl)
threads=win32 tests=OFF
if [ "${1:-}" = --tests ]; then
    shift
    threads=posix tests=ON
    roots="$roots;$("$here/deps.sh" googletest)"
fi
cmake -S "$here/../.." -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DKORVANE_MINGW_THREADS=$threads -DCMAKE_FIND_ROOT_PATH="$roots" \
    -DKORVANE_TESTS=$tests -DKORVANE_BENCHMARKS=OFF "$@" >/dev/null
