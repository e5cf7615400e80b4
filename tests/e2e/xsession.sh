# SPDX-License-Identifier: Zlib
# Drives the real program in a real X window under Xvfb. Sourced by the
# end-to-end tests and by tools that take screenshots.
#
# Needs KORVANE (the program, or one of its launchers) and PICTURES (the
# folder it runs in); the close request comes from CLOSE_WINDOW
# (tests/e2e/close_window.cpp).

# The program is started as users start it: its launchers give it its
# environment (packaging/program-env.sh), and nothing of the caller's leaks in.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL_AUDIODRIVER
# The benchmarks' tuned environment on X11, to start the bare program in:
# SDL's software renderer drawing into the window's own framebuffer, no sound.
tuned_environment=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy)

session_dir=$(mktemp -d /tmp/korvane-x.XXXXXX)
server_pid="" # the display server this session started
korvane_pid=""
window=""

end_session() {
    [ -n "$korvane_pid" ] && kill "$korvane_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$session_dir"
}
trap end_session EXIT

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
    export DISPLAY=":$(cat "$session_dir/display")"
}

# start_korvane [ARG...]: starts the program in PICTURES (under RUN_UNDER, a
# command prefix, if set) and waits for its window: one named WINDOW_NAME (a
# pattern) if set, else one whose name is exactly KORVANE_CAPTION.
start_korvane() {
    local name=${WINDOW_NAME:-}
    if [ -z "$name" ]; then
        : "${KORVANE_CAPTION:?must hold the window caption, which CMake hands the tests}"
        name="^${KORVANE_CAPTION//./\\.}\$"
    fi
    # shellcheck disable=SC2086 # RUN_UNDER is a command and its words
    (cd "$PICTURES" && exec ${RUN_UNDER:-} "$KORVANE" "$@") 2>"$session_dir/stderr" &
    korvane_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "$name" | head -n 1) || true
    [ -n "$window" ] || { echo "no window appeared" >&2; cat "$session_dir/stderr" >&2; return 1; }
    xdotool windowfocus --sync "$window"
}

# rgb565 IMAGE OUT.png: keeps the top 5, 6 and 5 bits of red, green and blue,
# the precision of the window and the pictures. SDL implementations widen them
# to 8 bits differently (white shows as #FFFFFF or #F8FCF8).
rgb565() {
    local depth red_blue green
    depth=$(convert xc: -format '%q' info:) # bits per channel inside ImageMagick
    red_blue=$((31 << (depth - 5)))
    green=$((63 << (depth - 6)))
    convert "$1" -alpha off -channel R,B -evaluate And "$red_blue" -channel G -evaluate And "$green" +channel "$2"
}

# shows PICTURE.bmp: waits up to 3 s for the window to show exactly that picture,
# compared at RGB565 precision. The screenshot comes from TAKE_SCREENSHOT FILE
# (here the X window; tests/e2e/waylandsession.sh takes it from the compositor).
shows() {
    rgb565 "$1" "$session_dir/expected.png"
    local differing=""
    for _ in $(seq 30); do
        ${TAKE_SCREENSHOT:-screenshot} "$session_dir/shot.png" 2>/dev/null &&
            rgb565 "$session_dir/shot.png" "$session_dir/shot565.png" &&
            differing=$(compare -metric AE "$session_dir/shot565.png" "$session_dir/expected.png" null: 2>&1) &&
            [ "$differing" = 0 ] && return 0
        sleep 0.1
    done
    echo "the window does not show $1 ($differing pixels differ)" >&2
    return 1
}

# screenshot FILE: saves what the window shows now.
screenshot() { import -window "$window" "$1"; }

press() { xdotool key "$1"; }

request_close() { "$CLOSE_WINDOW" "$window"; }

# through_both_screens INTRO MENU: with the program started, it shows INTRO;
# SPACE shows MENU, ESCAPE INTRO again, and ESCAPE ends it with status 0.
through_both_screens() {
    shows "$1"
    press space
    shows "$2"
    press Escape
    shows "$1"
    press Escape
    exits_with 0
}

# exits_with STATUS: waits up to 5 s for the program to end with that status.
exits_with() {
    local status=0
    for _ in $(seq 50); do
        kill -0 "$korvane_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$korvane_pid" 2>/dev/null; then
        echo "the program is still running" >&2
        return 1
    fi
    wait "$korvane_pid" || status=$?
    korvane_pid=""
    [ "$status" = "$1" ] || { echo "exit status $status, expected $1" >&2; return 1; }
}
