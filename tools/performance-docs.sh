#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Writes docs/performance.md and docs/performance.png from the figures that
# ./bench saved (run as ./bench --docs).
set -euo pipefail
cd "$(dirname "$0")/.."
results=${1:?usage: performance-docs.sh RESULTS_FOLDER}

# figure FILE LOOP COLUMN: a column of one loop's line (passes/s is 1, allocs/pass 2)
figure() { grep -F "$2" "$1" | awk -v column="$3" '{ print $(NF - 2 + column) }'; }
ratio() { grep -F "$2" "$1" | awk '{ print $NF }'; }
dispatch() { awk -v name="$1" '$1 == name { print $2 " " $3 }' "$results/dispatch.txt"; }

loops=("program (engine and screens)" "bare SDL loop" "bare loop, converted picture")
labels=("program" "bare loop" "converted limit")

{
    echo '"loop" "dummy driver" "Xvfb"'
    for i in 0 1 2; do
        echo "\"${labels[$i]}\" $(figure "$results/loop-dummy.txt" "${loops[$i]}" 1) $(figure "$results/loop-xvfb.txt" "${loops[$i]}" 1)"
    done
} >"$results/chart.dat"

gnuplot <<GNUPLOT
set terminal png size 720,360
set output "docs/performance.png"
set title "Passes per second (median of 15 interleaved rounds; higher is better)"
set style data histogram
set style histogram cluster gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set yrange [0:*]
set xrange [-0.6:2.6]
set grid ytics
set key top right
plot "$results/chart.dat" using 2:xtic(1) title columnheader(2), '' using 3 title columnheader(3)
GNUPLOT

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
{
    cat <<MD
# Performance

Measured on $(date -u +%Y-%m-%d) on $(nproc) cores of a shared $cpu, with
\`./bench --docs\`, which wrote this page and the chart. The loops run in one
process, interleaved round by round (the order turns each round), 15 rounds
of 2000 passes after a warm-up round; passes per second are the medians, the
ratios the medians of each round's ratio. Heap allocations are counted by
defining \`malloc\` and its kin in the benchmark, so SDL's own show too.

![Passes per second by loop and video driver](performance.png)

| loop | dummy driver: passes/s | allocs/pass | Xvfb: passes/s | allocs/pass |
|---|---:|---:|---:|---:|
MD
    for i in 0 1 2; do
        echo "| ${labels[$i]} | $(figure "$results/loop-dummy.txt" "${loops[$i]}" 1) | $(figure "$results/loop-dummy.txt" "${loops[$i]}" 2) | $(figure "$results/loop-xvfb.txt" "${loops[$i]}" 1) | $(figure "$results/loop-xvfb.txt" "${loops[$i]}" 2) |"
    done
    cat <<MD

| ratio | dummy driver | Xvfb | target |
|---|---:|---:|---|
| program / bare loop | $(ratio "$results/loop-dummy.txt" "program / bare loop") | $(ratio "$results/loop-xvfb.txt" "program / bare loop") | >= 0.98 under both |
| program / converted limit | $(ratio "$results/loop-dummy.txt" "program / converted limit") | $(ratio "$results/loop-xvfb.txt" "program / converted limit") | >= 0.9 under the dummy driver |

The engine's own costs (Google Benchmark, states that do nothing, SDL not started):

| operation | time | target |
|---|---:|---|
| one pass (\`HandleEvents\`, \`Update\`, \`Draw\`) | $(dispatch Pass) | <= 5 ns |
| \`ChangeState\` | $(dispatch ChangeState) | |
| \`PushState\` then \`PopState\` | $(dispatch PushAndPop) | |

None of them allocates once the stack has grown to its depth.

- "bare loop" is what a user would write by hand: one \`SDL_PollEvent\`, one
  \`SDL_BlitSurface\` of the same picture, one \`SDL_Flip\` a pass.
- "converted limit" is the bare loop with the picture converted to the
  display's format by \`SDL_DisplayFormat\`. The shipped pictures are stored as
  RGB565, the display's own format, so the program gets there without
  converting.
- A ratio within a few hundredths of 1 is noise on this shared machine: a
  pass takes a few hundred microseconds, nearly all of it SDL's blit and flip,
  while the engine's share is a few nanoseconds.
MD
} >docs/performance.md
echo "wrote docs/performance.md and docs/performance.png"
