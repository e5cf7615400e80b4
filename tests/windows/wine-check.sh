#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Proves the Windows build under Wine, in an X server of its own (Xvfb) with a
# window manager (openbox) and a fresh Wine prefix, all ended when it ends:
#   - the unit tests, cross-built with GoogleTest, on SDL's dummy driver;
#   - the end-to-end cases on the zip's program and on the program that
#     setup.exe /S installed, also started from its Start-menu shortcut;
#   - the uninstaller, which must leave no file or registry key behind;
#   - a game built against the engine kit as its README says.
# The files are made as `./package --windows` makes them, in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
tools/setup/install-deps.sh windows
out=$source_dir/build-windows
host=x86_64-w64-mingw32
started=$SECONDS

echo "== the Windows files, as ./package --windows makes them ($out/package)"
packaging/windows/build-windows.sh "$out/package" >/dev/null
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$out/tree/korvane_engine-config-version.cmake")
echo "== the unit tests, cross-built ($out/tests)"
tools/setup/build.sh windows-tests \
    -DCMAKE_FIND_ROOT_PATH="$(packaging/windows/deps.sh sdl);$(packaging/windows/deps.sh googletest)" >/dev/null

export PICTURES=$source_dir/data KORVANE="" CLOSE_WINDOW=""
source tools/lib/xsession.sh
c++ -std=c++17 -O2 tests/e2e/close_window.cpp -lX11 -o "$session_dir/close_window"
CLOSE_WINDOW=$session_dir/close_window

# Wine keeps everything in its prefix and in HOME, both fresh here; it asks to
# install neither Mono nor Gecko, and mirrors no shortcut into HOME's menus.
export WINEPREFIX=$session_dir/prefix HOME=$session_dir/home WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir "$HOME"
openbox_pid=""
end_wine() {
    timeout 20 wineserver -k 2>/dev/null || true
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
    end_session
}
trap end_wine EXIT

start_xvfb
# Without a window manager SDL_Quit takes seconds under Wine.
openbox --sm-disable >"$session_dir/openbox.log" 2>&1 &
openbox_pid=$!
echo "== a fresh Wine prefix"
timeout 120 wine wineboot --init >/dev/null 2>&1
timeout 60 wineserver -w

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
sdl=$(packaging/windows/deps.sh sdl)
echo "== unit tests under Wine"
for test in tests/unit/korvane_unit_tests examples/pause/pause_example_test; do
    (cd "$session_dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        WINEPATH="$(windows_path "$sdl/bin");$(windows_path /usr/$host/lib)" \
        timeout 600 wine "$out/tests/$test.exe") >"$session_dir/unit.log" 2>&1 ||
        { cat "$session_dir/unit.log"; echo "$test failed under Wine" >&2; exit 1; }
    grep -E '^\[  (PASSED|FAILED|SKIPPED) +\]' "$session_dir/unit.log" | sed "s|^|$(basename "$test"): |"
done

convert -size 480x272 xc:black "$session_dir/black.png"
intro=$source_dir/data/intro.bmp
menu=$source_dir/data/menu.bmp
RUN_UNDER="timeout 60 wine"
WINDOW_NAME='^Korvane v1\.0$'
TAKE_SCREENSHOT=screenshot_in_time
# A stale window id once hung the X server inside import.
screenshot_in_time() { timeout 10 import -window "$window" "$1"; }

# no_files_of_its_own FOLDER...: SDL's entry code wrote no stdout.txt or
# stderr.txt there.
no_files_of_its_own() {
    local folder
    for folder in "$@"; do
        if [ -e "$folder/stdout.txt" ] || [ -e "$folder/stderr.txt" ]; then
            echo "the program wrote files of its own in $folder:" "$(ls "$folder")" >&2
            return 1
        fi
    done
}

# end_to_end EXE: the end-to-end cases on the program EXE, started in its
# folder, where its pictures are.
end_to_end() {
    KORVANE=$1
    PICTURES=$(dirname "$1")
    start_korvane
    through_both_screens "$intro" "$menu"
    echo "keys: ok"

    start_korvane --help -x "any words" # the command line is ignored
    shows "$intro"
    request_close
    exits_with 0
    echo "close on the intro: ok"

    start_korvane
    press space
    shows "$menu"
    request_close
    exits_with 0
    echo "close on the menu: ok"

    # Started in a folder whose menu.bmp is no picture: the menu shows black,
    # the one line naming the file reaches the standard error of the terminal
    # that started the program, and the keys still work.
    local refused=$session_dir/refused
    rm -rf "$refused"
    mkdir "$refused"
    cp "$intro" "$refused/"
    echo "not a picture" >"$refused/menu.bmp"
    PICTURES=$refused
    start_korvane
    through_both_screens "$intro" "$session_dir/black.png"
    grep -q '^korvane: cannot load "menu.bmp": ' "$session_dir/stderr" ||
        { echo "no message about menu.bmp on standard error:" "$(cat "$session_dir/stderr")" >&2; return 1; }
    no_files_of_its_own "$refused" "$(dirname "$KORVANE")"
    echo "a refused picture: ok"
}

echo "== end-to-end on the zip's program"
unzip -q "$out/package/korvane-$version-win64.zip" -d "$session_dir/zip"
end_to_end "$session_dir/zip/korvane-$version/korvane.exe"

# Files and registry keys, outside the temporary folders, before installing
# and after uninstalling. Wine writes its registry when its server ends.
drive=$WINEPREFIX/drive_c
files() { (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | sort); }
keys_naming_us() { grep -ih '^\[.*korvane' "$WINEPREFIX"/*.reg || true; }
timeout 60 wineserver -w
files >"$session_dir/files-before"

echo "== the installer, silently"
timeout 120 wine "$out/package/korvane-$version-win64-setup.exe" /S
timeout 60 wineserver -w
installed="$drive/Program Files/Korvane"
[ "$(ls "$installed" | sort)" = "$({ ls "$session_dir/zip/korvane-$version" && echo uninstall.exe; } | sort)" ] ||
    { echo "installed:" $(ls "$installed") >&2; exit 1; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane'
timeout 30 wine reg query "$uninstall_key" /v QuietUninstallString | grep -qF 'Korvane\uninstall.exe" /S' ||
    { echo "no uninstaller in the list of installed programs" >&2; exit 1; }
[ -n "$(keys_naming_us)" ] || { echo "the registry files do not show the installer's key" >&2; exit 1; }
echo "installed in C:\\Program Files\\Korvane, listed with its uninstaller"

echo "== end-to-end on the installed program"
end_to_end "$installed/korvane.exe"

echo "== the Start-menu shortcut"
# It starts the program in the folder of its pictures, from anywhere: the
# intro shows. (Wine's start returns at once, so no exit status here.)
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvane.lnk"
(cd "$session_dir" && timeout 30 wine start /unix "$shortcut")
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$WINDOW_NAME" | head -n 1) || true
[ -n "$window" ] || { echo "the shortcut opened no window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
shows "$intro"
press Escape
for _ in $(seq 50); do
    pgrep -f 'korvane\.exe' >/dev/null || break
    sleep 0.1
done
! pgrep -f 'korvane\.exe' >/dev/null || { echo "ESCAPE did not end the program" >&2; exit 1; }
echo "shortcut: ok"

echo "== the uninstaller, silently"
timeout 60 wine "C:\\Program Files\\Korvane\\uninstall.exe" /S
# It copies itself to a temporary folder and goes on from there.
timeout 60 wineserver -w
files >"$session_dir/files-after"
diff "$session_dir/files-before" "$session_dir/files-after" ||
    { echo "the uninstaller left these files behind (>) or took these away (<)" >&2; exit 1; }
[ -z "$(keys_naming_us)" ] || { echo "registry keys left behind:" "$(keys_naming_us)" >&2; exit 1; }
if timeout 30 wine reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "the uninstaller is still listed" >&2
    exit 1
fi
echo "uninstalled: no file or registry key left"

echo "== a game built against the engine kit, as its README says"
kit=$session_dir/kit/korvane-engine-$version-win64-mingw
unzip -q "$out/package/korvane-engine-$version-win64-mingw.zip" -d "$session_dir/kit"
game=$session_dir/game
mkdir "$game"
cp tests/consumer/consumer.cpp "$game/mygame.cpp"
{
    echo 'cmake_minimum_required(VERSION 3.19)'
    echo 'project(mygame LANGUAGES CXX)'
    # The README's CMake lines: the indented block after "CMakeLists.txt has".
    tr -d '\r' <"$kit/README.txt" | awk '/CMakeLists.txt has$/ { found = 1; next }
        found && /^  / { print substr($0, 3); inside = 1; next }
        inside { exit }'
} >"$game/CMakeLists.txt"
grep -q 'korvane::engine' "$game/CMakeLists.txt" || { echo "the kit's README shows no CMake lines" >&2; exit 1; }
cmake -S "$game" -B "$game/build" -DCMAKE_TOOLCHAIN_FILE="$kit/mingw-w64.cmake" >/dev/null
cmake --build "$game/build" >/dev/null
cp "$kit/bin/SDL.dll" "$game/build/"
# In a real window: three passes, then it quits and reports the calls it got.
(cd "$game/build" && timeout 60 wine mygame.exe) | tee "$session_dir/game.log"
grep -q '^consumer: ok' "$session_dir/game.log"

echo "wine check: all passed in $((SECONDS - started)) s"
