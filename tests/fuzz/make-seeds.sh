#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes the fuzz target's seed corpus in seeds/: the two shipped pictures,
# the good test pictures every test shares (every depth, compression and header
# kind SDL's loader reads) and the picture table's, written by a build's
# write_test_pictures.
# usage: make-seeds.sh [BUILD_FOLDER]   (default: build/ at the top of the tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
cmake --build "$build" --target write_test_pictures >/dev/null
rm -rf "$here/seeds"
mkdir -p "$here/seeds"
cp "$here/../../data/intro.bmp" "$here/../../data/menu.bmp" "$here/seeds/"
"$build/tests/helpers/write_test_pictures" good "$here/seeds"
ls "$here/seeds"
