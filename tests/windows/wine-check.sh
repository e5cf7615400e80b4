#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Proves the Windows build under Wine, in an X server of its own (Xvfb) with a
# window manager (openbox) and a fresh Wine prefix, all ended when it ends:
#   - the unit tests, cross-built with GoogleTest, on SDL's dummy driver;
#   - the paddle example, played by keys in its window;
#   - the icon and version resource of the zip's programs;
#   - the end-to-end cases on the zip's program and on the program that
#     setup.exe /S installed, also started from its Start-menu shortcut,
#     which finds the player's own pictures in %APPDATA%\Korvane;
#   - the uninstaller, which must leave no file or registry key behind;
#   - the consumer game (tests/consumer/game) built against the engine kit
#     as its README says, with CMake and with pkg-config.
# The files are made as `./package --windows` makes them, in build-windows/,
# by build.sh (the CTest fixture windows.build). Skips (77) without Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
for tool in wine Xvfb openbox; do
    command -v $tool >/dev/null ||
        { echo "skipped: $tool is not installed (tools/setup/install-deps.sh windows)"; exit 77; }
done
out=$source_dir/build-windows
host=x86_64-w64-mingw32
started=$SECONDS

version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$out/tree/korvane_engine-config-version.cmake")
# The window caption, as the Windows build configured it.
export KORVANE_CAPTION
KORVANE_CAPTION=$(cat "$out/tree/caption.txt")
sdl=$(packaging/windows/deps.sh sdl)

export PICTURES=$source_dir/data KORVANE="" CLOSE_WINDOW=""
source tests/windows/wine-session.sh
c++ -std=c++17 -O2 tests/e2e/close_window.cpp -lX11 -o "$session_dir/close_window"
CLOSE_WINDOW=$session_dir/close_window
echo "== a fresh Wine prefix"
start_wine

echo "== unit tests under Wine"
tests/helpers/make-magick-pictures.sh "$session_dir/magick"
for test in tests/unit/korvane_unit_tests examples/pause/pause_example_test examples/paddle/paddle_example_test; do
    (cd "$session_dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        KORVANE_MAGICK_PICTURES="$(windows_path "$session_dir/magick")" \
        WINEPATH="$(windows_path "$sdl/bin");$(windows_path /usr/$host/lib)" \
        timeout 600 wine "$out/tests/$test.exe") >"$session_dir/unit.log" 2>&1 ||
        { cat "$session_dir/unit.log"; echo "$test failed under Wine" >&2; exit 1; }
    grep -E '^\[  (PASSED|FAILED|SKIPPED) +\]' "$session_dir/unit.log" | sed "s|^|$(basename "$test"): |"
done

intro=$source_dir/data/intro.bmp
menu=$source_dir/data/menu.bmp
source tests/windows/program-checks.sh
source tests/windows/installer-checks.sh

echo "== end-to-end on the zip's program"
unzip -q "$out/package/korvane-$version-win64.zip" -d "$session_dir/zip"
VERSION=$version carries_icon_and_version "$session_dir/zip/korvane-$version/korvane.exe" \
    "$session_dir/zip/korvane-$version/korvane-start.exe"
end_to_end "$session_dir/zip/korvane-$version/korvane.exe"

echo "== the paddle example, played in its window"
source tests/lib/paddle.sh
(
    export KORVANE=$out/tests/examples/paddle/paddle_example.exe WINDOW_NAME='^Korvane paddle example$'
    WINEPATH="$(windows_path "$sdl/bin");$(windows_path /usr/$host/lib)"
    export WINEPATH
    start_korvane
    plays_paddle
)
echo "paddle example: ok"

echo "== the installer, silently"
installs_silently "$out/package/korvane-$version-win64-setup.exe" "$session_dir/zip/korvane-$version"

echo "== end-to-end on the installed program"
end_to_end "$installed/korvane.exe"

echo "== the Start-menu shortcut"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvane/Korvane.lnk"
shortcut_starts "$shortcut"
shortcut_finds_players_pictures "$shortcut"

echo "== the uninstaller, silently"
uninstalls_silently

echo "== the consumer game built against the engine kit, as its README says"
kit=$session_dir/kit/korvane-engine-$version-win64-mingw
unzip -q "$out/package/korvane-engine-$version-win64-mingw.zip" -d "$session_dir/kit"
# The README's CMake lines: the indented block after "CMakeLists.txt has".
tr -d '\r' <"$kit/README.txt" | awk '/CMakeLists.txt has$/ { found = 1; next }
    found && /^  / { print substr($0, 3); inside = 1; next }
    inside { exit }' | bash tests/consumer/documented.sh "the engine kit's README"
game=$session_dir/game
cmake -S tests/consumer/game -B "$game" -DCMAKE_TOOLCHAIN_FILE="$kit/mingw-w64.cmake" >/dev/null
cmake --build "$game" >/dev/null
cp "$kit/bin/SDL.dll" "$game/"
# In a real window: three passes, then it quits and reports the calls it got.
(cd "$game" && timeout 60 wine mygame.exe) | tee "$session_dir/game.log"
grep -q '^consumer: ok' "$session_dir/game.log"

echo "== the same game built with the kit's pkg-config file"
pc_game=$session_dir/pc-game
mkdir "$pc_game"
# shellcheck disable=SC2046 # pkg-config's words are the compiler's arguments
x86_64-w64-mingw32-g++ tests/consumer/game/mygame.cpp -o "$pc_game/mygame.exe" -static-libgcc -static-libstdc++ \
    $(PKG_CONFIG_LIBDIR="$kit/lib/pkgconfig" pkg-config --cflags --libs korvane-engine)
cp "$kit/bin/SDL.dll" "$pc_game/"
(cd "$pc_game" && timeout 60 wine mygame.exe) | tee "$session_dir/pc-game.log"
grep -q '^consumer: ok' "$session_dir/pc-game.log"

echo "wine check: all passed in $((SECONDS - started)) s"
