# SPDX-License-Identifier: Zlib
# shellcheck shell=bash disable=SC2154 # session_dir: the Wine session's; intro, menu: wine-check.sh's
# The checks on the Windows program in a Wine session (wine-session.sh):
# the end-to-end cases and the start from its Start-menu shortcut.
# Sourced by wine-check.sh; needs intro and menu, the pictures it shows.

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

    # Started in a folder whose menu.bmp is no picture: the menu's window
    # says why, with the folder as Windows names it, the one line naming the
    # file reaches the standard error of the terminal that started the
    # program, and the keys still work.
    local refused=$session_dir/refused
    rm -rf "$refused"
    mkdir "$refused"
    cp "$intro" "$refused/"
    echo "not a picture" >"$refused/menu.bmp"
    # shellcheck disable=SC2034 # read by start_korvane
    PICTURES=$refused
    start_korvane
    shows "$intro"
    press space
    shows_notice menu.bmp "$(windows_path "$refused")"
    press Escape
    shows "$intro"
    press Escape
    exits_with 0
    no_files_of_its_own "$refused" "$(dirname "$KORVANE")"
    echo "a refused picture: ok"
}

# carries_icon_and_version EXE...: each file holds an icon, its group and a
# version resource naming the project's version (VERSION).
carries_icon_and_version() {
    local exe types
    for exe in "$@"; do
        # The resource directory's top level lists the types: 3 icon, 14 icon group, 16 version.
        # (objdump indents the type table's entries by three spaces after their offset.)
        types=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/The .rsrc Resource Directory/,$p' |
            sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | tr '\n' ' ')
        [ "$types" = "3 e 10 " ] ||
            { echo "$(basename "$exe"): resource types $types, expected icon, icon group and version" >&2; return 1; }
        strings -el "$exe" | grep -qx "$VERSION" ||
            { echo "$(basename "$exe"): no version $VERSION in its version resource" >&2; return 1; }
    done
    echo "icon and version: ok"
}

# shortcut_starts SHORTCUT [PICTURE]: the Start-menu shortcut starts the
# program, from anywhere: the intro shows PICTURE (the shipped intro unless
# given), and ESCAPE ends it. (Wine's start returns at once, so no exit status
# here.)
shortcut_starts() {
    (cd "$session_dir" && timeout 30 wine start /unix "$1")
    focus_window 20 || { echo "the shortcut opened no window" >&2; return 1; }
    shows "${2:-$intro}"
    press Escape
    for _ in $(seq 50); do
        pgrep -f 'korvane\.exe' >/dev/null || break
        sleep 0.1
    done
    ! pgrep -f 'korvane\.exe' >/dev/null || { echo "ESCAPE did not end the program" >&2; return 1; }
    echo "shortcut: ok"
}

# shortcut_finds_players_pictures SHORTCUT: with an intro.bmp of the player's
# in %APPDATA%\Korvane (the menu picture, here), the shortcut shows that one;
# the folder is removed afterwards.
shortcut_finds_players_pictures() {
    local players
    players="$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Korvane"
    mkdir -p "$players"
    cp "$menu" "$players/intro.bmp"
    shortcut_starts "$1" "$menu"
    rm -r "$players"
    echo "the player's own pictures: ok"
}
