# SPDX-License-Identifier: Zlib
# shellcheck shell=bash disable=SC2154 # session_dir: the Wine session's; intro, menu: wine-check.sh's
# The checks on the Windows program in a Wine session (wine-session.sh):
# the end-to-end cases and the start from its Start-menu shortcut.
# Sourced by wine-check.sh; needs intro and menu, the pictures it shows.

# What the window shows in place of a refused picture.
convert -size 480x272 xc:black "$session_dir/black.png"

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

    closes_on_intro "$intro"
    echo "close on the intro: ok"

    closes_on_menu "$menu"
    echo "close on the menu: ok"

    # Started in a folder whose menu.bmp is no picture: the menu shows black,
    # the one line naming the file reaches the standard error of the terminal
    # that started the program, and the keys still work.
    local refused=$session_dir/refused
    rm -rf "$refused"
    mkdir "$refused"
    cp "$intro" "$refused/"
    echo "not a picture" >"$refused/menu.bmp"
    # shellcheck disable=SC2034 # read by start_korvane
    PICTURES=$refused
    start_korvane
    through_both_screens "$intro" "$session_dir/black.png"
    grep -q '^korvane: cannot load "menu.bmp": ' "$session_dir/stderr" ||
        { echo "no message about menu.bmp on standard error:" "$(cat "$session_dir/stderr")" >&2; return 1; }
    no_files_of_its_own "$refused" "$(dirname "$KORVANE")"
    echo "a refused picture: ok"
}

# shortcut_starts SHORTCUT: the Start-menu shortcut starts the program in the
# folder of its pictures, from anywhere: the intro shows, and ESCAPE ends it.
# (Wine's start returns at once, so no exit status here.)
shortcut_starts() {
    (cd "$session_dir" && timeout 30 wine start /unix "$1")
    focus_window 20 || { echo "the shortcut opened no window" >&2; return 1; }
    shows "$intro"
    press Escape
    for _ in $(seq 50); do
        pgrep -f 'korvane\.exe' >/dev/null || break
        sleep 0.1
    done
    ! pgrep -f 'korvane\.exe' >/dev/null || { echo "ESCAPE did not end the program" >&2; return 1; }
    echo "shortcut: ok"
}
