# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# Drives the real program on a pure Wayland session: sway's headless backend,
# with a virtual seat and an output the size of the window, and no X server.
# The checks on the window are session.sh's; sourced after xsession.sh, it
# replaces the X-only helpers.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman

# Starts sway and points WAYLAND_DISPLAY at it; DISPLAY is unset, so only
# Wayland is there. sway refuses to run as root, so then it runs as nobody.
start_sway() {
    unset DISPLAY
    local home=$session_dir/sway as_user=()
    export XDG_RUNTIME_DIR=$home/runtime
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    cat >"$home/config" <<'EOF'
output * resolution 480x272 position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
EOF
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$session_dir"
        chown -R nobody:nogroup "$home"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    HOME=$home "${as_user[@]}" sway --config "$home/config" >"$session_dir/sway.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1) || true
        [ -n "$SWAYSOCK" ] && [ -n "$(ls "$XDG_RUNTIME_DIR"/wayland-* 2>/dev/null)" ] && break
        sleep 0.05
    done
    [ -n "$SWAYSOCK" ] || { echo "sway did not start" >&2; cat "$session_dir/sway.log" >&2; return 1; }
    export SWAYSOCK WAYLAND_DISPLAY
    WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -n 1)")
}

# start_korvane: starts the program in PICTURES and waits for its window,
# named KORVANE_CAPTION.
start_korvane() {
    : "${KORVANE_CAPTION:?must hold the window caption, which CMake hands the tests}"
    (cd "$PICTURES" && exec "$KORVANE" "$@") 2>"$session_dir/stderr" &
    korvane_pid=$!
    for _ in $(seq 100); do
        swaymsg -t get_tree 2>/dev/null | grep -qF "\"name\": \"$KORVANE_CAPTION\"" && return 0
        kill -0 "$korvane_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "no window appeared" >&2
    cat "$session_dir/stderr" >&2
    return 1
}

# The output is the size of the window, which sway gives all of it.
wayland_screenshot() { grim "$1"; }
TAKE_SCREENSHOT=wayland_screenshot

# keys_in_turn KEY...: from now on, presses the keys three seconds apart, the
# first after three seconds, all from one virtual keyboard. Call it before the
# program starts: SDL2 2.26 crashes in its keymap handling when a keyboard
# appears while it runs, so the keyboard must be there first.
keys_in_turn() {
    local args=() key
    for key in "$@"; do
        args+=(-s 3000 -k "$key")
    done
    wtype "${args[@]}" &
}

request_close() { swaymsg kill >/dev/null; }
