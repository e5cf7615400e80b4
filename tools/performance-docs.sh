#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Writes docs/performance.md and its charts (docs/performance.png,
# docs/performance-breakdown.png) from the figures that ./bench saved (run as
# ./bench --docs). Every figure and comparison on the page comes from them.
set -euo pipefail
cd "$(dirname "$0")/.."
results=${1:?usage: performance-docs.sh RESULTS_FOLDER}

# line FILE LOOP: one loop's figures without its name:
# passes/s [q1 .. q3] CPU-us [q1 .. q3] wall/CPU [q1 .. q3] allocs
line() { grep -F "$2" "$1" | sed "s/^$2 *//"; }
field() { line "$1" "$2" | awk -v f="$3" '{ gsub(/[][]/, ""); print $f }'; }
spread() { line "$1" "$2" | awk -v f="$3" '{ gsub(/[][]/, ""); print $f " (" $(f + 1) "–" $(f + 3) ")" }'; }
ratio() { grep -F "program / $2:" "$1" | awk -v f="$3" '{ gsub(/[][,]/, ""); print $f " (" $(f + 1) "–" $(f + 3) ")" }'; }
busy() { grep -q '^note: machine too busy' "$1" && echo "yes" || echo "no"; }
feel() { awk -v key="$2" -v f="$3" 'index($0, key) == 1 { gsub(",", ""); print $f }' "$1"; }
dispatch() { awk -v name="$1" '$1 == name { print $4 " " $5 }' "$results/dispatch.txt"; }
part() { awk -v part="$1" -v f="$2" '$1 == part { print $f }' "$results/breakdown.txt"; }
calc() { awk "BEGIN { printf \"$1\", $2 }"; }

settings=(loop-dummy loop-xvfb loop-xvfb-default)
setting_names=("dummy driver" "Xvfb, software renderer" "Xvfb, default renderer")
wayland=false
if [ -s "$results/loop-wayland-software.txt" ] && [ -s "$results/loop-wayland-default.txt" ]; then
    wayland=true
    settings+=(loop-wayland-software loop-wayland-default)
    setting_names+=("Wayland (sway), software renderer" "Wayland (sway), default renderer")
fi
loops=("program (engine and screens)" "bare SDL 1.2 loop" "native SDL2 loop")
labels=("program" "bare SDL 1.2 loop" "native SDL2 loop")

# ---- Chart: CPU time per pass, by loop and setting.
{
    echo '"loop" "dummy driver" "Xvfb, software" "Xvfb, default"'
    for i in 0 1 2; do
        echo "\"${labels[$i]}\" $(field "$results/loop-dummy.txt" "${loops[$i]}" 5) $(field "$results/loop-xvfb.txt" "${loops[$i]}" 5) $(field "$results/loop-xvfb-default.txt" "${loops[$i]}" 5)"
    done
} >"$results/chart.dat"
gnuplot <<GNUPLOT
set terminal png size 760,380
set output "docs/performance.png"
set title "CPU time per pass, microseconds (median of 15 rounds; lower is better)"
set style data histogram
set style histogram cluster gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set yrange [0:*]
set grid ytics
set key top left
set xrange [-0.6:2.6]
plot "$results/chart.dat" using 2:xtic(1) title columnheader(2), '' using 3 title columnheader(3), '' using 4 title columnheader(4)
GNUPLOT

# ---- Chart: one pass by part, instructions against sampled CPU time.
parts=(poll blit conversion clear copy handoff other)
part_names=("poll" "program's blit" "flip: 16-to-32-bit conversion" "flip: clear" "flip: copy to window" "flip: hand-off to X" "other")
chart_names=("poll" "blit" "flip: conversion" "flip: clear" "flip: copy" "flip: hand-off" "other")
{
    echo '"part" "instructions (callgrind)" "sampled CPU time (perf)"'
    for i in "${!parts[@]}"; do
        sampled=$(part "${parts[$i]}" 4)
        [ "$sampled" = - ] && sampled=0
        echo "\"${chart_names[$i]}\" $(part "${parts[$i]}" 3) $sampled"
    done
} >"$results/breakdown.dat"
gnuplot <<GNUPLOT
set terminal png size 760,440
set output "docs/performance-breakdown.png"
set title "One pass of the program, Xvfb, software renderer: share of the pass, %"
set style data histogram
set style histogram cluster gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set yrange [0:100]
set grid ytics
set key top right
set xtics rotate by -25
set xrange [-0.6:6.6]
set bmargin 8
plot "$results/breakdown.dat" using 2:xtic(1) title columnheader(2), '' using 3 title columnheader(3)
GNUPLOT

# ---- Figures the text needs.
x=$results/loop-xvfb.txt
d=$results/loop-xvfb-default.txt
fs=$results/feel-software.txt
fd=$results/feel-default.txt
program_cpu=$(field "$x" "${loops[0]}" 5)
native_cpu=$(field "$x" "${loops[2]}" 5)
default_cpu=$(field "$d" "${loops[0]}" 5)
pass_instructions=$(part pass 2)
own=$(part own 2)
own_share=$(part own 3)
flip_share=$(part flip 3)
sampled_note=$(grep '^# sampled' "$results/breakdown.txt" | sed 's/^# sampled: //')
dispatch_pass=$(dispatch Pass)

# Renderers: software against default, figure by figure.
compare() { # compare LABEL SOFTWARE DEFAULT UNIT [higher]: lower is better unless "higher"
    local verdict
    verdict=$(awk -v s="$2" -v d="$3" -v higher="${5:-}" 'BEGIN { print ((higher ? s >= d : s <= d) ? "software" : "default") }')
    [ "$verdict" = default ] && echo "$1" >>"$results/renderer-worse.txt"
    echo "| $1 | $3 $4 | $2 $4 | $verdict |"
}
: >"$results/renderer-worse.txt"
x11_rows=$(
    compare "CPU time per pass" "$program_cpu" "$default_cpu" µs
    compare "passes per second (higher is better)" "$(field "$x" "${loops[0]}" 1)" "$(field "$d" "${loops[0]}" 1)" "" higher
    compare "start-up to first picture (median)" "$(feel "$fs" start-up 6)" "$(feel "$fd" start-up 6)" ms
    compare "key press to new picture (median)" "$(feel "$fs" "key press" 7)" "$(feel "$fd" "key press" 7)" ms
    compare "key press to new picture (p95)" "$(feel "$fs" "key press" 10)" "$(feel "$fd" "key press" 10)" ms
    compare "resident memory" "$(feel "$fs" resident 3)" "$(feel "$fd" resident 3)" MB
    compare "threads" "$(feel "$fs" resident 6)" "$(feel "$fd" resident 6)" ""
)
x11_worse=$(sed "s/ (higher is better)//" "$results/renderer-worse.txt" | paste -sd, | sed "s/,/, /g")
: >"$results/renderer-worse.txt"
if $wayland; then
    ws=$results/loop-wayland-software.txt
    wd=$results/loop-wayland-default.txt
    wayland_rows=$(
        compare "CPU time per pass" "$(field "$ws" "${loops[0]}" 5)" "$(field "$wd" "${loops[0]}" 5)" µs
        compare "passes per second (higher is better)" "$(field "$ws" "${loops[0]}" 1)" "$(field "$wd" "${loops[0]}" 1)" "" higher
    )
fi
wayland_worse=$(sed "s/ (higher is better)//" "$results/renderer-worse.txt" | paste -sd, | sed "s/,/, /g")
if [ -z "$x11_worse" ]; then
    x11_verdict="Under X11 the software renderer is no worse on any figure here, so \`./run\` and the installed launcher set \`SDL_RENDER_DRIVER=software\` when the program will use X11 and the user has not chosen a renderer."
else
    x11_verdict="Under X11 the software renderer is worse here on: $x11_worse. \`./run\` and the installed launcher set \`SDL_RENDER_DRIVER=software\` when the program will use X11 and the user has not chosen a renderer; these figures argue against keeping that."
fi
if ! $wayland; then
    wayland_verdict="Wayland was not measured in this run (no sway)."
elif [ -n "$wayland_worse" ]; then
    wayland_verdict="On Wayland the software renderer is worse here on: $wayland_worse; so there \`./run\` and the launcher leave the choice to SDL."
else
    wayland_verdict="On Wayland the software renderer is no worse on these figures; \`./run\` and the launcher still leave the choice to SDL there, which this run no longer supports."
fi

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
load=$(cut -d' ' -f1-3 /proc/loadavg)
{
    cat <<MD
# Performance

Measured on $(date -u +%Y-%m-%d) on $(nproc) cores of a shared $cpu (load
average $load when the page was written), with \`./bench --docs\`, which
wrote this page and its charts. A machine with a GPU was not measured: under
Xvfb, SDL's default renderer is OpenGL drawn on the CPU by Mesa.

\`./bench\` ends with a line for scripts (Xvfb, software renderer):

    $(cat "$results/summary.txt" 2>/dev/null || echo "summary: see ./bench")

## The loops

Three loops do the same visible work each pass, one poll, one blit of
\`intro.bmp\` and one update of the window:

- **program**: the program's own loop, through the engine and its intro
  screen, on SDL 1.2 (here sdl12-compat, which runs on SDL2);
- **bare SDL 1.2 loop**: what a user would write by hand on SDL 1.2,
  \`SDL_PollEvent\`, \`SDL_BlitSurface\`, \`SDL_Flip\`;
- **native SDL2 loop** (\`benchmarks/native_loop.cpp\`, a process of its
  own): the same on SDL2 itself, \`SDL_PollEvent\`, \`SDL_BlitSurface\` onto the
  window's surface, \`SDL_UpdateWindowSurface\`. It skips the compatibility
  layer's texture and renderer, so it is the ceiling of the display stack
  under the program.

They run in turn, 15 rounds after a warm-up round, the order turning each
round (2000 passes a round; 500 under Xvfb's default renderer, which is
slower; on Wayland, 9 rounds of 500).
Each round is timed by the wall clock and by the CPU time of its process,
all threads; the display server's own work is in neither CPU figure. Figures
are medians, with the interquartile range in brackets; the ratios are
medians of each round's ratio. Heap allocations are counted by defining
\`malloc\` and its kin in the benchmarks, so SDL's own show too.

![CPU time per pass by loop and setting](performance.png)

| setting | loop | passes/s | CPU µs/pass | allocs/pass |
|---|---|---:|---:|---:|
MD
    for s in "${!settings[@]}"; do
        for i in 0 1 2; do
            f=$results/${settings[$s]}.txt
            echo "| ${setting_names[$s]} | ${labels[$i]} | $(spread "$f" "${loops[$i]}" 1) | $(spread "$f" "${loops[$i]}" 5) | $(field "$f" "${loops[$i]}" 13) |"
        done
    done
    cat <<MD

| ratio (higher: the program is faster) | setting | by wall clock | by CPU time | machine too busy for the wall clock? |
|---|---|---:|---:|---|
MD
    for s in "${!settings[@]}"; do
        f=$results/${settings[$s]}.txt
        echo "| program / bare SDL 1.2 loop | ${setting_names[$s]} | $(ratio "$f" "bare loop" 6) | $(ratio "$f" "bare loop" 11) | $(busy "$f") |"
    done
    for s in "${!settings[@]}"; do
        f=$results/${settings[$s]}.txt
        echo "| program / native SDL2 loop | ${setting_names[$s]} | $(ratio "$f" "native loop" 6) | $(ratio "$f" "native loop" 11) | $(busy "$f") |"
    done
    cat <<MD

\`./bench\` marks the machine too busy when a wall-clock ratio is more than
0.05 away from the CPU-time ratio, or when a loop's wall time over CPU time
swings by more than a tenth between rounds: then the neighbours, not the
loops, set the wall clock, and the CPU figures are the ones to read.

- **program / bare loop** is the engine's overhead: the program against the
  same SDL 1.2 calls written by hand.
- **program / native loop** is the headroom of the display stack: how much
  of what SDL2 can do in this window the program gets through SDL 1.2. The
  native loop blits the 16-bit picture straight into the window's 32-bit
  surface and hands that to X. Through sdl12-compat, a pass converts the
  16-bit screen into a 32-bit texture, clears the renderer's target, copies
  the texture onto it and then hands it to X (see below). That is SDL's
  path, not the engine's: the bare loop takes it too. Here, by CPU time, the
  native loop makes $(calc "%.1f" "1 / $(ratio "$x" "native loop" 11 | cut -d' ' -f1)") times as many passes as the program in the same
  X window with the software renderer.

## One pass, part by part

One pass of the program under Xvfb with the software renderer: callgrind's
instruction counts (200 passes; they repeat from run to run) beside perf's
sampled CPU time ($sampled_note). The flip's parts are told apart by
the calls sdl12-compat makes: the conversion of the screen into the texture,
then the renderer's clear, copy and present (the hand-off to X, which ends
in an \`XSync\` round trip).

![One pass by part: instructions against sampled CPU time](performance-breakdown.png)

| part | instructions/pass | share of instructions | share of sampled CPU time |
|---|---:|---:|---:|
MD
    for i in "${!parts[@]}"; do
        echo "| ${part_names[$i]} | $(part "${parts[$i]}" 2) | $(part "${parts[$i]}" 3) % | $(part "${parts[$i]}" 4) % |"
    done
    cat <<MD
| whole pass | $pass_instructions | 100 % | 100 % |

The flip is $flip_share % of the instructions. The instructions spent in the
project's own code (engine, screens and the benchmark's loop, not counting
the SDL calls they make) are $own a pass, $own_share % of the pass. The
two columns differ where the work is not in the instructions: the clear
writes every byte of the 480 × 272 × 4-byte target in $(part clear 2)
instructions, so its share of the time is many times its share of the
instructions; the hand-off's time includes the kernel's (system calls to
X), which callgrind does not count. "other" is what the named parts leave
over.

## SDL's default renderer against the software one

A program started without \`SDL_RENDER_DRIVER\` gets the renderer SDL
picks; the figures below compare it with the software renderer.

| X11 (Xvfb): figure (lower is better unless marked) | default renderer | software renderer | better |
|---|---:|---:|---|
$x11_rows

$x11_verdict

MD
    if $wayland; then
        cat <<MD
On Wayland, under sway's headless compositor (which composes in software),
only the loops were measured:

| Wayland (sway): figure (lower is better unless marked) | default renderer | software renderer | better |
|---|---:|---:|---|
$wayland_rows

Over the rounds (interquartile range), the program's CPU time per pass was
$(spread "$ws" "${loops[0]}" 5) µs with the software renderer and
$(spread "$wd" "${loops[0]}" 5) µs with the default one.

MD
    fi
    cat <<MD
$wayland_verdict The tests set the software renderer. Machines with a GPU
were not measured.

## What a user feels

Measured from outside under Xvfb by \`benchmarks/feel_bench.cpp\`, an X
client: it starts the program, watches the window's pixels, presses keys
through XTest and reads the new picture from the window. With the software
renderer:

| figure | value |
|---|---:|
| start-up to the intro picture | $(feel "$fs" start-up 6) ms median, $(feel "$fs" start-up 9) ms p95, over $(feel "$fs" start-up 12) starts |
| key press to new picture | $(feel "$fs" "key press" 7) ms median, $(feel "$fs" "key press" 10) ms p95, over $(feel "$fs" "key press" 13) presses |
| one screen switch (free the old picture, load the new), CPU time | $(awk '/^screen switch/ { print $12 }' "$x") µs median |
| resident memory, threads | $(feel "$fs" resident 3) MB, $(feel "$fs" resident 6) |

## The engine's own costs

Google Benchmark, states that do nothing, SDL not started; CPU time:

| operation | CPU time |
|---|---:|
| one pass (\`HandleEvents\`, \`Update\`, \`Draw\`) | $dispatch_pass |
| \`ChangeState\` | $(dispatch ChangeState) |
| \`PushState\` then \`PopState\` | $(dispatch PushAndPop) |

None of them allocates once the stack has grown to its depth. A pass in an
X window takes $program_cpu µs of CPU with the software renderer, so the
engine's dispatch is about $(calc "%.0f" "$(echo "$dispatch_pass" | cut -d' ' -f1) * 1e-3 / $program_cpu * 1e6") parts per million of it.
MD
} >docs/performance.md
echo "wrote docs/performance.md, docs/performance.png and docs/performance-breakdown.png"
