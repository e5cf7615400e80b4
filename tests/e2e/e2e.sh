#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The real program in a real X window, driven by real key presses and close
# requests and checked by screenshots.
# KORVANE is the build folder's launcher, which starts PROGRAM.
# usage: e2e.sh SCENARIO KORVANE CLOSE_WINDOW PICTURES PROGRAM
set -euo pipefail
scenario=$1
export KORVANE=$2 CLOSE_WINDOW=$3 PICTURES=$4
program=$5
source "$(dirname "$0")/../../tests/lib/xsession.sh"
source "$(dirname "$0")/process-checks.sh"

intro=$PICTURES/intro.bmp
menu=$PICTURES/menu.bmp

# Intro, SPACE to the menu, ESCAPE back, ESCAPE to end with status 0.
run_through_both_screens() {
    start_xvfb
    start_korvane
    through_both_screens "$intro" "$menu"
}

case $scenario in
keys)
    run_through_both_screens
    ;;
close-on-intro)
    start_xvfb
    closes_on_intro "$intro"
    ;;
close-on-menu)
    start_xvfb
    closes_on_menu "$menu"
    ;;
missing-picture)
    # Without menu.bmp the window says why, and the keys work as ever.
    PICTURES=$session_dir/pictures
    mkdir "$PICTURES" && cp "$intro" "$PICTURES/"
    start_xvfb
    start_korvane
    shows "$intro"
    press space
    shows_notice menu.bmp "$PICTURES"
    press Escape
    shows "$intro"
    press Escape
    exits_with 0
    ;;
looks-installed)
    # The window carries the program's icon, and a class that names the desktop
    # entry's StartupWMClass.
    start_xvfb
    start_korvane
    shows "$intro"
    # Classic SDL gives X11 its icon as a pixmap in WM_HINTS; SDL 1.2 on SDL2
    # as _NET_WM_ICON, which is checked pixel for pixel.
    if grep -q '/libSDL2' "/proc/$korvane_pid/maps"; then
        # _NET_WM_ICON: width, height, then ARGB pixels, which must be the 32x32
        # PNG's where it is opaque or clear (SDL implementations treat the soft
        # edges in between differently).
        xprop -id "$window" -notype 32c _NET_WM_ICON >"$session_dir/icon"
        convert "$(dirname "$0")/../../packaging/icons/32x32.png" -depth 8 rgba:- |
            python3 -c '
import re, sys
rgba = sys.stdin.buffer.read()
seen = [int(n) for n in re.findall(r"\d+", open(sys.argv[1]).read().partition("=")[2])]
if seen[:2] != [32, 32]:
    sys.exit(f"no 32x32 window icon: {seen[:2]}")
for i, argb in enumerate(seen[2:2 + 32 * 32]):
    r, g, b, a = rgba[4 * i:4 * i + 4]
    if a == 255 and argb != (0xFF000000 | r << 16 | g << 8 | b) or a == 0 and argb >> 24 != 0:
        sys.exit(f"the window icon is not the program icon at pixel {i}: {argb:#010x}")
' "$session_dir/icon"
    else
        xprop -id "$window" WM_HINTS | grep -q 'bitmap id # to use for icon' ||
            { echo "no icon in the window's WM_HINTS" >&2; exit 1; }
    fi
    class=$(xprop -id "$window" -notype WM_CLASS)
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/korvane.desktop.in")
    [[ $class == *", \"$wm_class\"" ]] || { echo "WM_CLASS is $class, the desktop entry says $wm_class" >&2; exit 1; }
    press Escape
    exits_with 0
    ;;
touches-only-its-pictures)
    touches_only_its_pictures
    ;;
users-configuration)
    users_configuration
    ;;
no-display)
    # A run that cannot open a window says so and ends at once, rather than
    # spinning with nothing to show. No terminal driver may take over instead
    # (with TERM set), nor end the process before the program speaks (without).
    unset DISPLAY WAYLAND_DISPLAY
    for term in xterm ""; do
        status=0
        (cd "$PICTURES" && TERM=$term exec timeout 5 "$KORVANE") >"$session_dir/stdout" 2>"$session_dir/stderr" ||
            status=$?
        # SDL may write notes of its own there; the program writes one line.
        message=$(grep '^korvane:' "$session_dir/stderr" || true)
        [ "$status" = 1 ] || { echo "TERM=$term: exit status $status, expected 1" >&2; exit 1; }
        [[ $message == "korvane: cannot open a window: "* && $message != *$'\n'* ]] ||
            { echo "TERM=$term: unexpected message: $(cat "$session_dir/stderr")" >&2; exit 1; }
        [ ! -s "$session_dir/stdout" ] || { echo "TERM=$term: drew on the terminal" >&2; exit 1; }
    done
    ;;
wayland-keys)
    source "$(dirname "$0")/../../tests/lib/waylandsession.sh"
    start_sway
    keys_in_turn space Escape Escape
    start_korvane
    shows "$intro"
    shows "$menu"
    shows "$intro"
    exits_with 0
    ;;
wayland-close)
    source "$(dirname "$0")/../../tests/lib/waylandsession.sh"
    start_sway
    start_korvane
    shows "$intro"
    # Its app id names the desktop entry, whose icon the compositor shows.
    app_id=$(swaymsg -t get_tree | jq -r '.. | objects | select(.name? == env.KORVANE_CAPTION) | .app_id')
    [ "$app_id" = invalid.korvane.korvane ] || { echo "the window's app id is $app_id" >&2; exit 1; }
    request_close
    exits_with 0
    ;;
tour)
    # The headless tour, as a newcomer on a server would run it.
    shots=$session_dir/tour
    # Given relative paths, as ./run --tour gives them.
    tour=$(realpath "$(dirname "$0")/../../tools/demo/tour.sh")
    (cd "$PICTURES/.." && env -u DISPLAY -u WAYLAND_DISPLAY "$tour" \
        "$(realpath --relative-to=. "$KORVANE")" "$(basename "$PICTURES")" "$shots")
    for shot in 1-intro 2-menu 3-intro-again; do
        [ "$(identify -format '%wx%h' "$shots/$shot.png")" = 480x272 ] || { echo "no screenshot $shot" >&2; exit 1; }
    done
    ;;
*)
    echo "unknown scenario $scenario" >&2
    exit 2
    ;;
esac
echo "$scenario: ok"
