# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# A Wine session in an X server of its own (Xvfb) with a window manager
# (openbox) and a fresh Wine prefix, all ended when the script ends; the
# program's window is driven and checked by xsession.sh's helpers.
# Sourced by wine-check.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/lib/xsession.sh"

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

# wine_settles: waits for every Wine process to end; Wine writes its registry
# when its server ends.
wine_settles() { timeout 60 wineserver -w; }

start_wine() {
    start_xvfb
    # Without a window manager SDL_Quit takes seconds under Wine.
    openbox --sm-disable >"$session_dir/openbox.log" 2>&1 &
    openbox_pid=$!
    timeout 120 wine wineboot --init >/dev/null 2>&1
    wine_settles
}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

RUN_UNDER="timeout 60 wine"
