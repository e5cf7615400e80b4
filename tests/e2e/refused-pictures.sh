#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Puts each picture the program refuses in place of menu.bmp and runs the real
# program under Xvfb: intro, SPACE into the black menu, ESCAPE back, again,
# then ESCAPE to end with status 0. Prints, for each file and for a run with
# the shipped pictures, how long entering the menu took (from opening menu.bmp
# to closing it, the longer of the two visits, taken from strace's timestamps)
# and the program's peak resident memory (VmHWM), against the good run.
# Fails if the keys stop working or the run does not end with status 0; the
# figures are only printed.
# usage: refused-pictures.sh KORVANE CLOSE_WINDOW DATA_FOLDER WRITE_TEST_PICTURES
set -euo pipefail
export KORVANE=$1 CLOSE_WINDOW=$2
data=$3
write_test_pictures=$4
source "$(dirname "$0")/../../tests/lib/xsession.sh"

files=$session_dir/files
mkdir -p "$files"
# The hostile files every test shares, each the smallest that shows one fault,
# and a shipped picture cut short.
"$write_test_pictures" hostile "$files"
head -c 100 "$data/menu.bmp" >"$files/ShippedMenuCutTo100Bytes.bmp"

start_xvfb
# In the environment its launchers give it: each run needs a folder of its own.
source "$(dirname "$0")/../../packaging/program-env.sh"
printf '%-32s %10s %10s %10s  %s\n' file "enter ms" "peak MiB" "vs good" "message"

good_peak=""
# child_of PID: the program runs as strace's one child. Processes that end
# while the list is read are passed over.
child_of() {
    local stat line ppid
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        # The parent follows the state, after the name's closing parenthesis.
        read -r _ ppid _ <<<"${line##*) }"
        [ "$ppid" != "$1" ] || { echo "${line%% *}"; return 0; }
    done
    echo "no child of strace ($1) found" >&2
    return 1
}
# run NAME MENU_FILE [EXPECTED_PICTURE]: without one, the window explains why
# menu.bmp is not shown.
run() {
    local folder=$session_dir/run trace=$session_dir/trace peak_kib pid ms message
    rm -rf "$folder" && mkdir "$folder"
    cp "$data/intro.bmp" "$folder/"
    cp --sparse=always "$2" "$folder/menu.bmp"
    PICTURES=$folder RUN_UNDER="strace -f -ttt -qq -o $trace -e trace=openat,close" start_korvane
    shows "$data/intro.bmp"
    for _ in 1 2; do
        press space
        if [ $# -gt 2 ]; then shows "$3"; else shows_notice menu.bmp "$folder"; fi
        press Escape
        shows "$data/intro.bmp"
    done
    pid=$(child_of "$korvane_pid")
    peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    press Escape
    exits_with 0
    # From each open of menu.bmp to the close of the same descriptor.
    ms=$(awk '
        /openat\(.*"menu\.bmp"/ { fd = $NF; start[$1 " " fd] = $2 }
        /close\(/ {
            fd = $3; sub(/^close\(/, "", fd); sub(/\)$/, "", fd)
            if (($1 " " fd) in start) {
                took = ($2 - start[$1 " " fd]) * 1000; delete start[$1 " " fd]
                if (took > most) most = took
            }
        }
        END { printf "%.2f", most }' "$trace")
    message=$(grep -m1 'cannot load' "$session_dir/stderr" | sed -e 's/^korvane: cannot load "menu.bmp": //' -e 's/ (in the folder .*)$//') || message="(loaded)"
    [ -n "$good_peak" ] || good_peak=$peak_kib
    awk -v name="$1" -v ms="$ms" -v peak="$peak_kib" -v good="$good_peak" -v message="$message" \
        'BEGIN { printf "%-32s %10s %10.1f %+10.1f  %s\n", name, ms, peak / 1024, (peak - good) / 1024, message }' 
}

run good "$data/menu.bmp" "$data/menu.bmp"
for file in "$files"/*; do
    run "$(basename "$file" .bmp)" "$file"
done
# A good picture followed by padding past 4 GiB (sparse) loads, judged by its real size.
cp "$data/menu.bmp" "$files/padded" && truncate -s $(((1 << 32) + 300000)) "$files/padded"
run ShippedMenuPaddedPast4GiB "$files/padded" "$data/menu.bmp"
