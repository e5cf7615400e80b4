# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# The paddle example played in its window, on X natively or under Wine: each
# of its screens is told by its background, read from a screenshot at RGB565
# precision. Sourced after xsession.sh, whose window helpers it uses.
: "${session_dir:?sourced after xsession.sh}"

# corner: the top left background pixel now, as "R G B" in 5/6/5 bits.
corner() {
    local r g b
    screenshot "$session_dir/shot.png" || return 1
    read -r r g b < <(convert "$session_dir/shot.png" -format \
        '%[fx:int(255*p{2,2}.r)] %[fx:int(255*p{2,2}.g)] %[fx:int(255*p{2,2}.b)]\n' info:)
    echo "$((r >> 3)) $((g >> 2)) $((b >> 3))"
}

# shows_background R G B [SECONDS]: waits for the screen with that background.
shows_background() {
    local expected seen=""
    expected="$(($1 >> 3)) $(($2 >> 2)) $(($3 >> 3))"
    for _ in $(seq $((${4:-3} * 10))); do
        seen=$(corner || true)
        [ "$seen" = "$expected" ] && return 0
        sleep 0.1
    done
    echo "the background is $seen (5/6/5 bits), expected $expected" >&2
    return 1
}

# plays_paddle: with the game started, it shows its title; SPACE plays; P
# pauses over the game, dimmed, and P again goes on; the ball, never
# returned, ends the game; ESCAPE ends the run with status 0.
plays_paddle() {
    local blue
    shows_background 30 70 40 # the title
    press space
    shows_background 10 10 40 # playing
    press p
    sleep 0.3
    read -r _ _ blue < <(corner)
    ((blue > 0 && blue < 40 >> 3)) || { echo "paused, the game does not show dimmed (blue $blue)" >&2; return 1; }
    press p
    shows_background 10 10 40   # playing again
    shows_background 80 15 20 5 # the ball missed: game over
    press Escape
    exits_with 0
}
