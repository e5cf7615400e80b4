# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# What a session on any display shares: a temporary folder that ends with the
# script, and the checks on the running program (what its window shows, how
# it ends). Sourced by xsession.sh and waylandsession.sh, which start the
# display, the program and its keys; sourcing it again changes nothing.
#
# Needs KORVANE (the program, or one of its launchers) and PICTURES (the
# folder it runs in).
[ -z "${session_dir:-}" ] || return 0

# The program is started as users start it: its launchers give it its
# environment (packaging/program-env.sh), and nothing of the caller's leaks in.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION SDL_AUDIODRIVER
# The benchmarks' tuned environment on X11, to start the bare program in:
# SDL's software renderer drawing into the window's own framebuffer, no sound.
# shellcheck disable=SC2034 # for the scripts that source this
tuned_environment=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy)

session_dir=$(mktemp -d /tmp/korvane-session.XXXXXX)
server_pid="" # the display server this session started
korvane_pid=""

end_session() {
    [ -n "$korvane_pid" ] && kill "$korvane_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$session_dir"
}
trap end_session EXIT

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
# compared at RGB565 precision. The screenshot comes from TAKE_SCREENSHOT FILE,
# which the display's session file sets.
shows() {
    rgb565 "$1" "$session_dir/expected.png"
    local differing=""
    for _ in $(seq 30); do
        ${TAKE_SCREENSHOT:?no display session is sourced} "$session_dir/shot.png" 2>/dev/null &&
            rgb565 "$session_dir/shot.png" "$session_dir/shot565.png" &&
            differing=$(compare -metric AE "$session_dir/shot565.png" "$session_dir/expected.png" null: 2>&1) &&
            [ "$differing" = 0 ] && return 0
        sleep 0.1
    done
    echo "the window does not show $1 ($differing pixels differ)" >&2
    return 1
}

# shows_notice FILE FOLDER: waits for the program's line on standard error
# saying that FILE could not be loaded from FOLDER, then for the window to show
# that explanation (tests/helpers/notice_picture.py draws it from the glyph
# table, with the reason the line gives).
shows_notice() {
    local line="" reason
    for _ in $(seq 30); do
        line=$(grep -F "cannot load \"$1\": " "$session_dir/stderr" | tail -n 1 | tr -d '\r' || true)
        [ -n "$line" ] && break
        sleep 0.1
    done
    [[ $line == *" (in the folder $2)" ]] || { echo "no line naming $1 in $2: $line" >&2; return 1; }
    reason=${line#*\"$1\": }
    reason=${reason% (in the folder "$2")}
    python3 "$(dirname "${BASH_SOURCE[0]}")/../helpers/notice_picture.py" "$session_dir/notice.ppm" "$1" "$2" "$reason"
    shows "$session_dir/notice.ppm"
}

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

# closes_on_intro INTRO / closes_on_menu MENU: starts the program (on the
# intro, with a command line it must ignore), or takes it to the menu, and
# a close request there ends it with status 0.
closes_on_intro() {
    start_korvane --help -x "any words"
    shows "$1"
    request_close
    exits_with 0
}
closes_on_menu() {
    start_korvane
    press space
    shows "$1"
    request_close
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
