# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# Drives the real program in a real X window under Xvfb. Sourced by the
# end-to-end and package tests, the Wine check, the benchmarks and the tools
# that take screenshots; the checks on the window are session.sh's.
#
# Needs KORVANE (the program, or one of its launchers) and PICTURES (the
# folder it runs in); the close request comes from CLOSE_WINDOW
# (tests/e2e/close_window.cpp).
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
window=""

start_xvfb() {
    exec 3>"$session_dir/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -noreset -nolisten tcp >"$session_dir/xvfb.log" 2>&1 &
    server_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$session_dir/display" ] && break
        sleep 0.05
    done
    [ -s "$session_dir/display" ] || { echo "Xvfb did not start" >&2; cat "$session_dir/xvfb.log" >&2; return 1; }
    DISPLAY=":$(cat "$session_dir/display")"
    export DISPLAY
}

# start_korvane [ARG...]: starts the program in PICTURES (under RUN_UNDER, a
# command prefix, if set) and waits for its window.
start_korvane() {
    # shellcheck disable=SC2086 # RUN_UNDER is a command and its words
    (cd "$PICTURES" && exec ${RUN_UNDER:-} "$KORVANE" "$@") 2>"$session_dir/stderr" &
    korvane_pid=$!
    focus_window 10 || { echo "no window appeared" >&2; cat "$session_dir/stderr" >&2; return 1; }
}

# focus_window SECONDS: waits that long for the program's window, one named
# WINDOW_NAME (a pattern) if set, else one whose name is exactly
# KORVANE_CAPTION, and focuses it; fails if none appears.
focus_window() {
    local name=${WINDOW_NAME:-}
    if [ -z "$name" ]; then
        : "${KORVANE_CAPTION:?must hold the window caption, which CMake hands the tests}"
        name="^${KORVANE_CAPTION//./\\.}\$"
    fi
    window=$(timeout "$1" xdotool search --sync --onlyvisible --name "$name" | head -n 1) || true
    [ -n "$window" ] || return 1
    xdotool windowfocus --sync "$window"
}

# screenshot FILE: saves what the window shows now. (A stale window id once
# hung the X server inside import, so it gets a time limit.)
screenshot() { timeout 10 import -window "$window" "$1"; }
TAKE_SCREENSHOT=screenshot

press() { xdotool key "$1"; }

request_close() { "$CLOSE_WINDOW" "$window"; }
