#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Makes the Windows files in OUT_DIR with CPack, from the Release cross-build
# of the windows preset (CMakePresets.json, in build-windows/tree) and its
# install components (packaging/windows/CMakeLists.txt):
#   korvane-VERSION-win64.zip             the program, SDL.dll, the pictures,
#                                         the licences and a README (ZIP);
#   korvane-VERSION-win64-setup.exe       the same as an installer (NSIS);
#   korvane-engine-VERSION-win64-mingw.zip  the engine kit for mingw games (ZIP).
# usage: build-windows.sh OUT_DIR
set -euo pipefail
umask 022
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
tree=$source_dir/build-windows/tree

echo "building a Release tree for Windows in $tree"
"$here/deps.sh" sdl >/dev/null
(cd "$source_dir" && cmake --workflow --preset windows >/dev/null)

rm -rf "$out"/korvane-*win64* "$out/windows-work"
cpack=(cpack --config "$tree/CPackConfig.cmake" -B "$out/windows-work")
"${cpack[@]}" >/dev/null
"${cpack[@]}" -G ZIP -D KORVANE_KIT=ON >/dev/null
mv "$out/windows-work"/korvane-*win64* "$out/"
rm -rf "$out/windows-work"
ls "$out"/korvane-*win64*
