#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Makes the Windows files in OUT_DIR, from the Release cross-build of the
# windows preset (CMakePresets.json, in build-windows/tree):
#   korvane-VERSION-win64.zip             the program, SDL.dll, the pictures,
#                                         the licences and a README;
#   korvane-VERSION-win64-setup.exe       the same as an installer;
#   korvane-engine-VERSION-win64-mingw.zip  the engine kit for mingw games.
# usage: build-windows.sh OUT_DIR
set -euo pipefail
umask 022
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
tree=$source_dir/build-windows/tree
work=$out/windows-work
host=x86_64-w64-mingw32

echo "building a Release tree for Windows in $tree"
sdl=$("$here/deps.sh" sdl)
(cd "$source_dir" && cmake --workflow --preset windows >/dev/null)
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$tree/korvane_engine-config-version.cmake")
[ -n "$version" ] || { echo "no version in $tree" >&2; exit 1; }

rm -rf "$work" "$out"/korvane-*win64*
mkdir -p "$work"
# Text files get Windows line ends, so that any editor there shows them right.
windows_text() { sed 's/\r*$/\r/' "$@"; }

program=$work/korvane-$version
mkdir -p "$program"
$host-strip --strip-unneeded -o "$program/korvane.exe" "$tree/src/korvane.exe"
cp "$sdl/bin/SDL.dll" "$source_dir/data/intro.bmp" "$source_dir/data/menu.bmp" "$program/"
windows_text "$source_dir/LICENSE" >"$program/LICENSE.txt"
{
    cat "$sdl/share/doc/sdl/SOURCE.txt"
    echo
    cat "$sdl/share/doc/sdl/COPYING"
} | windows_text >"$program/SDL-LICENSE.txt"
sed "s/@VERSION@/$version/" "$here/README.txt" | windows_text >"$program/README.txt"
(cd "$work" && zip -qrX "$out/korvane-$version-win64.zip" "korvane-$version")

makensis -V2 -DVERSION="$version" -DSTAGE="$program" -DOUTFILE="$out/korvane-$version-win64-setup.exe" \
    "$here/korvane.nsi" >/dev/null

# The engine kit: the engine's install component, SDL's development files
# (its build prefix made relocatable), and the toolchain file at the top,
# which makes the kit's folder one that CMake searches.
kit=$work/korvane-engine-$version-win64-mingw
cmake --install "$tree" --component engine --prefix "$kit" >/dev/null
cp -r "$sdl/include" "$sdl/bin" "$kit/"
cp "$sdl/lib/libSDL.dll.a" "$sdl/lib/libSDLmain.a" "$kit/lib/"
sed "s|^prefix=.*|prefix=\${pcfiledir}/../..|" "$sdl/lib/pkgconfig/sdl.pc" >"$kit/lib/pkgconfig/sdl.pc"
sed "s|^prefix=.*|prefix=\$(cd \"\$(dirname \"\$0\")/..\" \&\& pwd)|" "$sdl/bin/sdl-config" >"$kit/bin/sdl-config"
mkdir -p "$kit/share/doc/sdl"
cp "$sdl/share/doc/sdl/"* "$kit/share/doc/sdl/"
cp "$here/mingw-w64.cmake" "$kit/"
sed -e "s/@VERSION@/$version/" -e "s/@GCC_VERSION@/$($host-g++ -dumpfullversion)/" "$here/README-engine.txt" |
    windows_text >"$kit/README.txt"
(cd "$work" && zip -qrX "$out/korvane-engine-$version-win64-mingw.zip" "$(basename "$kit")")

ls "$out"/korvane-*win64*
