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
source "$(dirname "$0")/../../tools/lib/xsession.sh"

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
    start_korvane --help -x "any words" # the command line is ignored
    shows "$intro"
    request_close
    exits_with 0
    ;;
close-on-menu)
    start_xvfb
    start_korvane
    press space
    shows "$menu"
    request_close
    exits_with 0
    ;;
touches-only-its-pictures)
    # Outside the system's folders, a whole run opens only its two pictures,
    # writes nothing and opens no network socket. The libraries under SDL
    # (sound, input) keep per-user state in the home and runtime folders, so
    # both are fresh here and left out of the count.
    export HOME=$session_dir/home XDG_RUNTIME_DIR=$session_dir/runtime
    mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
    trace=$session_dir/trace
    RUN_UNDER="strace -f -qq -o $trace -e trace=open,openat,creat,socket,mkdir,mkdirat,unlink,unlinkat,rename,renameat,renameat2,truncate"
    run_through_both_screens
    system='^(/usr/|/lib|/etc/|/proc/|/sys/|/dev/|/run/|/var/(lib|run|cache)/|/tmp/\.X11-unix/)'
    opened=$(grep -oE '(open|openat|creat)\([^"]*"[^"]*"' "$trace" | sed -E 's/.*"([^"]*)"$/\1/' |
        grep -vE "$system" | grep -vxF "$KORVANE" | grep -vF -e "$HOME/" -e "$XDG_RUNTIME_DIR/" |
        sort -u | tr '\n' ' ')
    [ "$opened" = "intro.bmp menu.bmp " ] || { echo "opened: $opened" >&2; exit 1; }
    writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir|unlink|rename|truncate' "$trace" |
        grep -v ' = -1 ' | grep -vE '"/dev/' | grep -vF -e "\"$HOME/" -e "\"$XDG_RUNTIME_DIR/" || true)
    [ -z "$writes" ] || { echo "wrote: $writes" >&2; exit 1; }
    network=$(grep -E 'socket\(AF_INET6?,' "$trace" || true)
    [ -z "$network" ] || { echo "network: $network" >&2; exit 1; }
    ;;
users-configuration)
    # Started as users start it, the program draws in software into the
    # window's own framebuffer: no OpenGL library (nor the LLVM that Mesa
    # draws with on a CPU) in its memory, and as many threads as in the
    # benchmarks' tuned environment.
    gl_libraries() {
        grep -oE '/[^ ]*/(lib(GL|GLX|GLdispatch|EGL|GLESv2|gallium|LLVM|glapi)[-.][^/ ]*|[^/ ]*_dri\.so)$' \
            "/proc/$korvane_pid/maps" | sort -u || true
    }
    threads() { awk '/^Threads:/ { print $2 }' "/proc/$korvane_pid/status"; }
    start_xvfb
    start_korvane
    shows "$intro"
    mapped=$(gl_libraries)
    users_threads=$(threads)
    press Escape
    exits_with 0
    [ -z "$mapped" ] || { echo "started by its launcher, the program maps:" $mapped >&2; exit 1; }

    KORVANE=$program RUN_UNDER="env ${tuned_environment[*]}" start_korvane
    shows "$intro"
    tuned_threads=$(threads)
    press Escape
    exits_with 0
    [ "$users_threads" = "$tuned_threads" ] ||
        { echo "$users_threads threads, in the tuned environment $tuned_threads" >&2; exit 1; }

    # Where SDL 1.2 runs on SDL2, the bare program without these settings
    # maps OpenGL: the look above can see it.
    KORVANE=$program start_korvane
    shows "$intro"
    if grep -q '/libSDL2' "/proc/$korvane_pid/maps"; then
        [ -n "$(gl_libraries)" ] || { echo "SDL's default renderer mapped no OpenGL library here" >&2; exit 1; }
    fi
    press Escape
    exits_with 0
    echo "users-configuration: no OpenGL library, $users_threads threads as tuned"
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
    source "$(dirname "$0")/../../tools/lib/waylandsession.sh"
    start_sway
    keys_in_turn space Escape Escape
    start_korvane
    shows "$intro"
    shows "$menu"
    shows "$intro"
    exits_with 0
    ;;
wayland-close)
    source "$(dirname "$0")/../../tools/lib/waylandsession.sh"
    start_sway
    start_korvane
    shows "$intro"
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
