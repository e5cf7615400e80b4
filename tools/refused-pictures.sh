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
# usage: refused-pictures.sh KORVANE CLOSE_WINDOW DATA_FOLDER
set -euo pipefail
export KORVANE=$1 CLOSE_WINDOW=$2
data=$3
source "$(dirname "$0")/../tests/e2e/xsession.sh"

files=$session_dir/files
mkdir -p "$files"
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# header OFFSET INFO_SIZE WIDTH HEIGHT BITS COMPRESSION: the 54 bytes of a file
# and information header (a core header when INFO_SIZE is 12: 26 bytes).
header() {
    printf BM; le32 0; le32 0; le32 "$1"; le32 "$2"
    if [ "$2" = 12 ]; then
        le16 "$3"; le16 "$4"; le16 1; le16 "$5"
    else
        le32 "$3"; le32 "$4"; le16 1; le16 "$5"; le32 "$6"; le32 0; le32 2835; le32 2835; le32 0; le32 0
    fi
}
# cut_to COUNT HEADER_ARGUMENTS...: the header's first COUNT bytes.
cut_to() {
    header "${@:2}" >"$session_dir/whole"
    head -c "$1" "$session_dir/whole"
}

# The faults a hostile file could use, each as the smallest file that shows it.
cut_to 33 54 40 16000 16000 32 0 >"$files/short-header-16000-square"
cut_to 33 54 40 30000 25000 32 0 >"$files/short-header-30000x25000"
(header 54 40 16384 16384 32 4; le32 0; le32 0; le32 0; le32 0) >"$files/jpeg-16384-square"
(header 54 40 16384 16384 32 5; le32 0; le32 0; le32 0; le32 0) >"$files/png-16384-square"
(header 54 40 16384 16384 32 6; le32 0; le32 0; le32 0; le32 0) >"$files/compression-6-16384-square"
(header 54 40 16384 16384 32 1; le32 0; le32 0; le32 0; le32 0) >"$files/rle8-at-32-bits"
(header 54 40 16384 16384 8 1; le16 255; le16 0; le16 1; le16 0) >"$files/rle8-62-bytes"
(header 54 40 16384 16384 4 2; le16 255; le16 0; le16 1; le16 0) >"$files/rle4-62-bytes"
(header 54 40 16384 16384 65535 0; le32 0) >"$files/depth-65535"
(header 54 40 8 $((1 << 31)) 24 0; le32 0) >"$files/height-minus-2-to-the-31"
(header $((1 << 31)) 40 480 272 24 0; le32 0) >"$files/pixels-at-2-GiB"
(header 26 12 65535 65535 24) >"$files/core-header-65535-square"
head -c 100 "$data/menu.bmp" >"$files/shipped-menu-cut-to-100-bytes"

start_xvfb
# In the environment its launchers give it: each run needs a folder of its own.
source "$(dirname "$0")/../packaging/program-env.sh"
convert -size 480x272 xc:black "$session_dir/black.png"
printf '%-32s %10s %10s %10s  %s\n' file "enter ms" "peak MiB" "vs good" "message"

good_peak=""
# run NAME MENU_FILE EXPECTED_PICTURE
run() {
    local folder=$session_dir/run trace=$session_dir/trace peak_kib pid ms message
    rm -rf "$folder" && mkdir "$folder"
    cp "$data/intro.bmp" "$folder/"
    cp --sparse=always "$2" "$folder/menu.bmp"
    PICTURES=$folder RUN_UNDER="strace -f -ttt -qq -o $trace -e trace=openat,close" start_korvane
    shows "$data/intro.bmp"
    for _ in 1 2; do
        press space
        shows "$3"
        press Escape
        shows "$data/intro.bmp"
    done
    # The program runs as strace's one child.
    pid=$(awk -v parent="$korvane_pid" '$4 == parent { print $1; exit }' /proc/[0-9]*/stat 2>/dev/null)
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
    message=$(grep -m1 'cannot load' "$session_dir/stderr" | sed 's/^korvane: cannot load "menu.bmp": //') || message="(loaded)"
    [ -n "$good_peak" ] || good_peak=$peak_kib
    awk -v name="$1" -v ms="$ms" -v peak="$peak_kib" -v good="$good_peak" -v message="$message" \
        'BEGIN { printf "%-32s %10s %10.1f %+10.1f  %s\n", name, ms, peak / 1024, (peak - good) / 1024, message }' 
}

run good "$data/menu.bmp" "$data/menu.bmp"
for file in "$files"/*; do
    run "$(basename "$file")" "$file" "$session_dir/black.png"
done
# A good picture followed by padding past 4 GiB (sparse) loads, judged by its real size.
cp "$data/menu.bmp" "$files/padded" && truncate -s $(((1 << 32) + 300000)) "$files/padded"
run shipped-menu-padded-past-4-GiB "$files/padded" "$data/menu.bmp"
