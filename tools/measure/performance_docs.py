#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Turns the benchmarks' JSON results (written by ./bench) into figures.

usage: performance_docs.py RESULTS_FOLDER [--docs]

Prints the summary line for scripts, with the users' figures (the program as
./run starts it, under Xvfb), and writes it to RESULTS_FOLDER/summary.txt.
With --docs, also writes docs/performance.md, its charts (docs/performance.png,
docs/performance-breakdown.png) and the performance lines of docs/platforms.md
between their markers. Every figure on the page and in those lines comes from the JSON.
"""

import datetime
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LINES_PAGE = ROOT / "docs" / "platforms.md"
LINES_BEGIN = "<!-- performance lines: written by ./bench --docs -->"
LINES_END = "<!-- end of the performance lines -->"


def quantile(values, q):
    """The q-quantile, interpolated between neighbours, as benchmarks/measure.h computes it."""
    values = sorted(values)
    at = q * (len(values) - 1)
    below = int(at)
    above = min(below + 1, len(values) - 1)
    return values[below] + (values[above] - values[below]) * (at - below)


class Spread:
    """Values summed up by their median, quartiles and 95th percentile."""

    def __init__(self, values):
        if not values:
            raise ValueError("no values")
        self.values = list(values)
        self.median = quantile(self.values, 0.5)
        self.q1 = quantile(self.values, 0.25)
        self.q3 = quantile(self.values, 0.75)
        self.p95 = quantile(self.values, 0.95)

    @classmethod
    def pooled(cls, spreads):
        return cls([value for spread in spreads for value in spread["values"]])

    def text(self, form):
        return f"{form.format(self.median)} ({form.format(self.q1)}–{form.format(self.q3)})"


def load(folder, name):
    path = folder / name
    return json.loads(path.read_text()) if path.exists() else None


class Results:
    """The JSON files of one ./bench run."""

    LOOPS = [("program", "program"), ("bare", "bare SDL 1.2 loop"), ("native", "native SDL2 loop")]
    # (file, label) of each setting the loops ran in; Wayland only where sway was there.
    SETTINGS = [
        ("loop-dummy", "dummy driver"),
        ("loop-xvfb-tuned", "Xvfb, tuned"),
        ("loop-xvfb-default", "Xvfb, SDL's defaults"),
        ("loop-xvfb-software", "Xvfb, software renderer alone"),
        ("loop-wayland-default", "Wayland, SDL's defaults"),
        ("loop-wayland-software", "Wayland, software renderer"),
        ("loop-wayland-tuned", "Wayland, X11's tuned settings"),
    ]
    # (name, how it is started) of the program's starts in the feel benchmark.
    STARTS = [
        ("run", "`./run` (its launcher, `build-run/korvane`)"),
        ("installed", "the installed `korvane` command"),
        ("tuned", "the program alone, tuned environment"),
        ("default", "the program alone, SDL's defaults"),
    ]

    def __init__(self, folder):
        self.folder = folder
        self.loops = {}
        for name, label in self.SETTINGS:
            figures = load(folder, name + ".json")
            if figures:
                self.loops[name] = (label, figures)
        self.feel = {}
        for name, _ in self.STARTS:
            turns = sorted(folder.glob(f"feel-{name}-*.json"))
            if not turns:
                sys.exit(f"performance_docs.py: no feel-{name}-*.json in {folder}")
            self.feel[name] = [json.loads(turn.read_text()) for turn in turns]
        self.breakdown = load(folder, "breakdown.json")
        self.dispatch = {b["name"]: b for b in load(folder, "dispatch.json")["benchmarks"]}
        self.frame = load(folder, "frame.json")

    def feel_spread(self, start, figure):
        return Spread.pooled(turn[figure] for turn in self.feel[start])

    def feel_last(self, start, figure):
        """A figure read once a run (memory, threads): the last turn's."""
        return self.feel[start][-1][figure]

    def over_tuned(self, start):
        return self.feel_spread(start, "cpu_us_per_pass").median / self.feel_spread("tuned", "cpu_us_per_pass").median

    def summary(self):
        x11 = self.loops["loop-xvfb-tuned"][1]
        figures = [
            ("program_over_bare", f"{x11['program_over']['bare']['cpu']['median']:.3f}"),
            ("program_over_native", f"{x11['program_over']['native']['cpu']['median']:.3f}"),
            ("cpu_us_per_pass", f"{self.feel_spread('run', 'cpu_us_per_pass').median:.1f}"),
            ("startup_ms", f"{self.feel_spread('run', 'startup_ms').median:.1f}"),
            ("key_to_picture_ms", f"{self.feel_spread('run', 'key_to_picture_ms').median:.2f}"),
            ("switch_us", f"{x11['switch_cpu_us']['median']:.1f}"),
            ("rss_mb", f"{self.feel_last('run', 'rss_mb'):.1f}"),
            ("run_over_tuned", f"{self.over_tuned('run'):.3f}"),
            ("installed_over_tuned", f"{self.over_tuned('installed'):.3f}"),
        ]
        return "summary: " + " ".join(f"{name}={value}" for name, value in figures)


def gnuplot(script):
    subprocess.run(["gnuplot"], input=script, text=True, check=True, cwd=ROOT)


def quoted(text):
    return '"' + text.replace('"', "'") + '"'


# The clustered bars both charts draw.
HISTOGRAM = """set style data histogram
set style histogram cluster gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
"""


def loop_chart(results, path):
    """CPU time per pass, by loop and setting."""
    settings = [(label, figures) for label, figures in results.loops.values()]
    rows = []
    for key, label in Results.LOOPS:
        cells = [f"{figures['loops'][key]['cpu_us_per_pass']['median']:.1f}" if key in figures["loops"] else "NaN"
                 for _, figures in settings]
        rows.append(" ".join([quoted(label)] + cells))
    header = " ".join([quoted("loop")] + [quoted(label) for label, _ in settings])
    plots = ", ".join(f"$data using {i + 2}{':xtic(1)' if i == 0 else ''} title columnheader({i + 2})"
                      for i in range(len(settings)))
    gnuplot(f"""$data << EOD
{header}
{chr(10).join(rows)}
EOD
set terminal png size 960,520
set output "{path}"
set title "CPU time per pass, microseconds (median of the rounds; lower is better)"
{HISTOGRAM}set yrange [0:*]
set grid ytics
set key below
set xrange [-0.6:2.6]
plot {plots}
""")


BREAKDOWN_PARTS = [
    ("poll", "poll", "poll"),
    ("blit", "program's blit", "blit"),
    ("conversion", "flip: 16-to-32-bit conversion", "flip: conversion"),
    ("clear", "flip: clear", "flip: clear"),
    ("copy", "flip: copy to window", "flip: copy"),
    ("handoff", "flip: hand-off to X", "flip: hand-off"),
    ("other", "other", "other"),
]


def breakdown_chart(breakdown, path):
    """One pass by part, instructions against sampled CPU time."""
    rows = []
    for key, _, short in BREAKDOWN_PARTS:
        part = breakdown["parts"][key]
        sampled = part["sampled_share"] if part["sampled_share"] is not None else 0
        rows.append(f"{quoted(short)} {part['instruction_share']:.1f} {sampled:.1f}")
    gnuplot(f"""$data << EOD
"part" "instructions (callgrind)" "sampled CPU time (perf)"
{chr(10).join(rows)}
EOD
set terminal png size 760,440
set output "{path}"
set title "One pass of the program, Xvfb, tuned environment: share of the pass, %"
{HISTOGRAM}set yrange [0:100]
set grid ytics
set key top right
set xtics rotate by -25
set xrange [-0.6:6.6]
set bmargin 8
plot $data using 2:xtic(1) title columnheader(2), '' using 3 title columnheader(3)
""")


def wayland_gl(results):
    without = [label for name, (label, figures) in results.loops.items()
               if name.startswith("loop-wayland") and figures["gl_libraries"] == 0]
    return f"OpenGL stayed out with: {', '.join(without)}" if without else "every setting mapped OpenGL"


def wayland_cpu(results):
    """The program's CPU time a pass under each Wayland setting, by label."""
    return {label.removeprefix("Wayland, "): figures["loops"]["program"]["cpu_us_per_pass"]["median"]
            for name, (label, figures) in results.loops.items() if name.startswith("loop-wayland")}


def wayland_verdict(results):
    """Why the launchers leave Wayland's renderer to SDL, in this run's figures."""
    cpu = wayland_cpu(results)
    cheapest, defaults = min(cpu, key=cpu.get), cpu["SDL's defaults"]
    if cheapest == "SDL's defaults":
        return f"there {wayland_gl(results)}, and SDL's defaults cost the least CPU a pass"
    return (f"there {wayland_gl(results)}; the {cheapest} cost {cpu[cheapest] / defaults:.2f} "
            "times SDL's defaults' CPU a pass in this run, a gap that has gone either way from run to run, "
            "so no setting is forced")


def dispatch_time(benchmark):
    return f"{benchmark['cpu_time']:.2f} {benchmark['time_unit']}"


def page(results, summary):
    feel = results.feel_spread
    lines = []
    add = lines.append
    cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                         capture_output=True, text=True).stdout.strip()
    load_average = " ".join(pathlib.Path("/proc/loadavg").read_text().split()[:3])
    add("# Performance\n")
    add(f"Measured on {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d} on {os.cpu_count()} cores of a "
        f"shared {cpu} (load average {load_average} when the page was written), with `./bench --docs`: the "
        "benchmarks wrote their figures as JSON, and `tools/measure/performance_docs.py` wrote this page, its charts "
        "and the performance lines of [where Korvane runs](platforms.md#how-fast-it-runs) from them. A machine "
        "with a GPU was not measured: under Xvfb, SDL's default renderer is OpenGL drawn on the CPU by Mesa.\n")
    add("`./bench` ends with a line for scripts; its CPU, memory, start-up and key press figures are those of "
        "the program as `./run` starts it, under Xvfb:\n")
    add(f"    {summary}\n")

    add("## The program as users start it\n")
    add("`./run` and the installed `korvane` command start the program through a launcher, which gives it the "
        "environment in `packaging/program-env.sh`. Under Xvfb, with no `SDL_*` variable set by the caller, "
        "the program was started by each, and the same binary alone in the benchmarks' tuned environment "
        "(`SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy`) and with no "
        "settings at all. `benchmarks/feel_bench.cpp`, an X client, starts it, watches the window's pixels, "
        "presses keys through XTest, and reads the CPU time a pass costs while the intro shows: "
        "`benchmarks/pass_counter.cpp`, preloaded into the program, counts its passes at `SDL_Flip` and notes "
        "the process's CPU time (all threads) there, in rounds of half a second. "
        f"The four ran in {len(results.feel['run'])} turns, one after the other in each turn; the figures pool "
        "the turns. `./run` builds the program in its own configuration (`build-run/`), the others are the "
        "benchmarks' Release build, installed into a folder for the installed command.\n")
    add("| started by | CPU µs/pass | / tuned | start-up ms (median, p95) | key press to picture ms "
        "(median, p95) | resident MB | threads | OpenGL libraries mapped |")
    add("|---|---:|---:|---:|---:|---:|---:|---:|")
    for name, label in Results.STARTS:
        startup, key = feel(name, "startup_ms"), feel(name, "key_to_picture_ms")
        add(f"| {label} | {feel(name, 'cpu_us_per_pass').text('{:.1f}')} | {results.over_tuned(name):.2f} | "
            f"{startup.median:.1f}, {startup.p95:.1f} | {key.median:.2f}, {key.p95:.2f} | "
            f"{results.feel_last(name, 'rss_mb'):.1f} | {results.feel_last(name, 'threads')} | "
            f"{len(results.feel_last(name, 'gl_libraries'))} |")
    worst = max(results.over_tuned("run"), results.over_tuned("installed"))
    add(f"\nStarted as users start it, a pass costs at most {worst:.2f} times what it costs in the tuned "
        f"environment in this run; with SDL's defaults it costs {results.over_tuned('default'):.2f} times as "
        f"much, in {results.feel_last('default', 'rss_mb'):.0f} MB instead of "
        f"{results.feel_last('tuned', 'rss_mb'):.0f} MB.")
    alone = results.loops.get("loop-xvfb-software")
    if alone:
        tuned_loop = results.loops["loop-xvfb-tuned"][1]
        add(f"The renderer alone is not enough: with only `SDL_RENDER_DRIVER=software`, SDL backs the "
            "window's framebuffer with an accelerated renderer, and the in-process loop below cost "
            f"{alone[1]['loops']['program']['cpu_us_per_pass']['median']:.0f} µs a pass against "
            f"{tuned_loop['loops']['program']['cpu_us_per_pass']['median']:.0f} µs tuned, in "
            f"{alone[1]['peak_rss_mb']:.0f} MB against {tuned_loop['peak_rss_mb']:.0f} MB, with "
            f"{alone[1]['gl_libraries']} OpenGL libraries mapped against {tuned_loop['gl_libraries']}.")
    add("")

    add("## The loops\n")
    add("Three loops do the same visible work each pass, one poll, one blit of `intro.bmp` and one update of "
        "the window:\n")
    add("- **program**: the program's own loop, through the engine and its intro screen, on SDL 1.2 (here "
        "sdl12-compat, which runs on SDL2);")
    add("- **bare SDL 1.2 loop**: what a user would write by hand on SDL 1.2, `SDL_PollEvent`, "
        "`SDL_BlitSurface`, `SDL_Flip`;")
    add("- **native SDL2 loop** (`benchmarks/native_loop.cpp`, a process of its own): the same on SDL2 itself, "
        "`SDL_PollEvent`, `SDL_BlitSurface` onto the window's surface, `SDL_UpdateWindowSurface`. It skips the "
        "compatibility layer's texture and renderer, so it is the ceiling of the display stack under the "
        "program.\n")
    rounds = "; ".join(f"{label}: {figures['rounds']} rounds of {figures['passes']} passes"
                       for label, figures in results.loops.values())
    add(f"They run in turn, after a warm-up round, the order turning each round ({rounds}). Each round is "
        "timed by the wall clock and by the CPU time of its process, all threads; the display server's own "
        "work is in neither CPU figure. Figures are medians, with the interquartile range in brackets; the "
        "ratios are medians of each round's ratio. Heap allocations are counted by defining `malloc` and its "
        "kin in the benchmarks, so SDL's own show too. Peak memory and threads are the benchmark process's, "
        "with all its loops.\n")
    add("![CPU time per pass by loop and setting](performance.png)\n")
    add("| setting | loop | passes/s | CPU µs/pass | allocs/pass |")
    add("|---|---|---:|---:|---:|")
    for label, figures in results.loops.values():
        for key, loop_label in Results.LOOPS:
            if key in figures["loops"]:
                loop = figures["loops"][key]
                add(f"| {label} | {loop_label} | {Spread(loop['passes_per_second']['values']).text('{:.0f}')} | "
                    f"{Spread(loop['cpu_us_per_pass']['values']).text('{:.1f}')} | "
                    f"{loop['allocations_per_pass']:.2f} |")
    add("\n| ratio (higher: the program is faster) | setting | by wall clock | by CPU time | machine too busy "
        "for the wall clock? |")
    add("|---|---|---:|---:|---|")
    for key, loop_label in Results.LOOPS[1:]:
        for label, figures in results.loops.values():
            if key in figures["program_over"]:
                ratio = figures["program_over"][key]
                add(f"| program / {loop_label} | {label} | {Spread(ratio['wall']['values']).text('{:.3f}')} | "
                    f"{Spread(ratio['cpu']['values']).text('{:.3f}')} | {'yes' if figures['busy'] else 'no'} |")
    x11 = results.loops["loop-xvfb-tuned"][1]
    add("\n`./bench` marks the machine too busy when a wall-clock ratio is more than 0.05 away from the "
        "CPU-time ratio, or when a loop's wall time over CPU time swings by more than a tenth between rounds: "
        "then the neighbours, not the loops, set the wall clock, and the CPU figures are the ones to read.\n")
    add("- **program / bare loop** is the engine's overhead: the program against the same SDL 1.2 calls "
        "written by hand.")
    add("- **program / native loop** is the headroom of the display stack: how much of what SDL2 can do in "
        "this window the program gets through SDL 1.2. Through sdl12-compat, a pass converts the 16-bit "
        "screen into a 32-bit texture, clears the renderer's target, copies the texture onto it and then "
        "hands it to X (see below). That is SDL's path, not the engine's: the bare loop takes it too. Here, "
        f"by CPU time, the native loop makes {1 / x11['program_over']['native']['cpu']['median']:.1f} times "
        "as many passes as the program in the same X window in the tuned environment.\n")

    if results.breakdown:
        b = results.breakdown
        parts = b["parts"]
        add("## One pass, part by part\n")
        sampled = (f"{b['samples']} samples of the CPU clock at 2 kHz, over {b['sampled_passes']} passes"
                   if b["samples"] else "perf could not sample here")
        add(f"One pass of the program under Xvfb in the tuned environment: callgrind's instruction counts "
            f"({b['passes']} passes; they repeat from run to run) beside perf's sampled CPU time ({sampled}). "
            "The flip's parts are told apart by the calls sdl12-compat makes: the conversion of the screen "
            "into the texture, then the renderer's clear, copy and present (the hand-off to X, which ends in "
            "an `XSync` round trip).\n")
        add("![One pass by part: instructions against sampled CPU time](performance-breakdown.png)\n")
        add("| part | instructions/pass | share of instructions | share of sampled CPU time |")
        add("|---|---:|---:|---:|")
        for key, label, _ in BREAKDOWN_PARTS:
            part = parts[key]
            share = f"{part['sampled_share']:.1f} %" if part["sampled_share"] is not None else "-"
            add(f"| {label} | {part['instructions']:.0f} | {part['instruction_share']:.1f} % | {share} |")
        add(f"| whole pass | {parts['pass']['instructions']:.0f} | 100 % | 100 % |\n")
        add(f"The flip is {parts['flip']['instruction_share']:.1f} % of the instructions. The instructions "
            "spent in the project's own code (engine, screens and the benchmark's loop, not counting the SDL "
            f"calls they make) are {parts['own']['instructions']:.1f} a pass, "
            f"{parts['own']['instruction_share']:.4f} % of the pass. The two columns differ where the work is "
            "not in the instructions: the clear writes every byte of the 480 × 272 × 4-byte target in "
            f"{parts['clear']['instructions']:.0f} instructions, so its share of the time is many times its "
            "share of the instructions; the hand-off's time includes the kernel's (system calls to X), which "
            "callgrind does not count. \"other\" is what the named parts leave over.\n")

    add("## Wayland\n")
    wayland = [(name, results.loops[name]) for name in
               ("loop-wayland-default", "loop-wayland-software", "loop-wayland-tuned") if name in results.loops]
    if not wayland:
        add("Wayland was not measured in this run (no sway).\n")
    else:
        add("Under sway's headless compositor (which composes in software), SDL2 has no window framebuffer "
            "of its own: the window is drawn through one of SDL's renderers. The loops ran with SDL's "
            "defaults, with the software renderer, and with X11's tuned settings (where the native loop gets "
            "no window surface at all):\n")
        add("| setting | program CPU µs/pass | passes/s | peak resident MB | threads | OpenGL libraries mapped |")
        add("|---|---:|---:|---:|---:|---:|")
        for _, (label, figures) in wayland:
            program = figures["loops"]["program"]
            add(f"| {label} | {Spread(program['cpu_us_per_pass']['values']).text('{:.1f}')} | "
                f"{program['passes_per_second']['median']:.0f} | {figures['peak_rss_mb']:.1f} | "
                f"{figures['threads']} | {figures['gl_libraries']} |")

        def cpu(name):
            return results.loops[name][1]["loops"]["program"]["cpu_us_per_pass"]["median"]

        others = "; ".join(f"{label.removeprefix('Wayland, ')}: {cpu(name) / cpu('loop-wayland-default'):.2f} times"
                           for name, (label, _) in wayland if name != "loop-wayland-default")
        gl = wayland_gl(results)
        add(f"\nBy CPU time a pass, against SDL's defaults: {others}. {gl[0].upper() + gl[1:]}. "
            "`packaging/program-env.sh` leaves the choice to SDL on Wayland.\n")

    add(frame_section(results.frame))
    add("## The engine's own costs\n")
    add("Google Benchmark, states that do nothing, SDL not started; CPU time:\n")
    add("| operation | CPU time |")
    add("|---|---:|")
    add(f"| one pass (`HandleEvents`, `Update`, `Draw`) | {dispatch_time(results.dispatch['Pass'])} |")
    add(f"| `ChangeState` | {dispatch_time(results.dispatch['ChangeState'])} |")
    add(f"| `PushState` then `PopState` | {dispatch_time(results.dispatch['PushAndPop'])} |")
    allocations = max(results.dispatch[name]["allocs/iter"] for name in ("Pass", "ChangeState", "PushAndPop"))
    pass_ns = results.dispatch["Pass"]["cpu_time"]
    user_pass_us = feel("run", "cpu_us_per_pass").median
    add(f"\nHeap allocations per operation, once the stack has grown to its depth: {allocations:.2f} at most. "
        "A pass "
        f"of the program as `./run` starts it takes {user_pass_us:.1f} µs of CPU, so the engine's dispatch is "
        f"about {pass_ns * 1e-3 / user_pass_us * 1e6:.0f} parts per million of it.\n")
    return "\n".join(lines)


def frame_section(frame):
    rows = frame["rows"]
    lines = ["## A game capped at 60 passes a second\n",
             "`benchmarks/frame_bench.cpp` is a trivial game: each pass it takes every queued event, ticks "
             "the frame clock (`<korvane/frameclock.h>`, capped at 60), fills the 480x272 16-bit window and "
             "flips it. Under Xvfb it ran on the engine started bare (no `SDL_*` variable, so the engine "
             "chose SDL's settings), as the same loop on SDL alone with those settings, on SDL's OpenGL "
             "renderer, and as the engine and the clock alone, drawing nothing; each in a process of its "
             f"own, {frame['seconds']:.0f} s at a time, in {frame['turns']} turns. Figures are medians of "
             "the turns, the CPU share with its quartiles in brackets; the goals are a period within 1 % of "
             "16.667 ms and under 2 % of a core.\n",
             "| row | period mean ms | period spread ms | CPU % of a core | peak resident MB | "
             "OpenGL libraries mapped |",
             "|---|---:|---:|---:|---:|---:|"]
    for row in rows.values():
        lines.append(f"| {row['label']} | {row['period_ms']['median']:.3f} | {row['spread_ms']['median']:.3f} | "
                     f"{Spread(row['cpu_percent']['values']).text('{:.2f}')} | {row['peak_mb']:.1f} | "
                     f"{row['gl_libraries']:.0f} |")

    def cpu(key):
        return rows[key]["cpu_percent"]["median"]

    off = abs(rows["bare"]["period_ms"]["median"] / (1000 / 60) - 1) * 100
    lines.append(
        f"\nThe bare game's period is {off:.2f} % off 16.667 ms, "
        + ("within" if off < 1 else "outside") + " the goal; it takes "
        f"{cpu('bare'):.2f} % of a core, " + ("within" if cpu("bare") < 2 else "over") + " the goal of 2 %. "
        f"The same loop on SDL alone takes {cpu('plain'):.2f} %, so the engine and its dispatch cost "
        f"{cpu('bare') / cpu('plain'):.2f} times SDL alone; drawing and flipping nothing (its events, the "
        f"clock's sleeps and the engine's passes), the game takes {cpu('idle'):.2f} %. The rest is SDL's own work, most of it the flip, which "
        "under sdl12-compat converts the 16-bit window into its renderer's texture and copies that into the "
        "window's framebuffer, two passes over every pixel. On SDL's OpenGL renderer the "
        f"same game takes {cpu('opengl'):.2f} %, in {rows['opengl']['peak_mb']:.0f} MB.\n")
    return "\n".join(lines)


def performance_lines(results):
    feel = results.feel_spread
    x11 = results.loops["loop-xvfb-tuned"][1]
    default = results.loops["loop-xvfb-default"][1]["loops"]["program"]["cpu_us_per_pass"]["median"]
    lines = [
        "Under Xvfb, with the program started as `./run` and the installed `korvane` command start it "
        "(figures from one shared virtual machine; they vary from run to run, and no GPU was measured):",
        "",
        f"- a pass costs about {feel('run', 'cpu_us_per_pass').median:.0f} µs of CPU "
        f"({results.over_tuned('run'):.2f} and {results.over_tuned('installed'):.2f} times the tuned "
        "environment's); in the same window an in-process loop costs "
        f"{x11['loops']['program']['cpu_us_per_pass']['median']:.0f} µs, the same as a bare SDL 1.2 loop "
        f"(program / bare by CPU time: {x11['program_over']['bare']['cpu']['median']:.2f}); the engine's own "
        f"dispatch is about {results.dispatch['Pass']['cpu_time']:.0f} ns of it;",
    ]
    if results.breakdown:
        lines.append(f"- {results.breakdown['parts']['flip']['instruction_share']:.0f} % of a pass's "
                     "instructions are SDL 1.2's flip through sdl12-compat; a native SDL2 loop doing the same "
                     f"visible work makes {1 / x11['program_over']['native']['cpu']['median']:.1f} times as "
                     "many passes per CPU second;")
    lines += [
        f"- the first picture shows {feel('run', 'startup_ms').median:.0f} ms after start-up, a new one "
        f"{feel('run', 'key_to_picture_ms').median:.1f} ms after a key press (medians), in "
        f"{results.feel_last('run', 'rss_mb'):.0f} MB and {results.feel_last('run', 'threads')} threads.",
        "",
        "On X11 the engine chooses SDL's software renderer drawing into the window's own framebuffer "
        "(`SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0`, unless you set either): the same "
        f"program with SDL's defaults (OpenGL drawn by Mesa on the CPU) cost {results.over_tuned('default'):.1f} "
        f"times the CPU a pass, {results.feel_last('default', 'rss_mb'):.0f} MB and "
        f"{feel('default', 'startup_ms').median / feel('run', 'startup_ms').median:.1f} times the start-up. "
        f"An in-process loop with SDL's defaults cost {default:.0f} µs a pass. On Wayland SDL chooses"
        + (f" ({wayland_verdict(results)})" if "loop-wayland-default" in results.loops else "")
        + ". Details: [performance.md](performance.md).",
    ]
    return "\n".join(lines)


def rewrite_performance_lines(text):
    content = LINES_PAGE.read_text()
    pattern = re.compile(re.escape(LINES_BEGIN) + r"\n.*?" + re.escape(LINES_END), re.S)
    if not pattern.search(content):
        sys.exit(f"performance_docs.py: {LINES_PAGE.name} lacks the markers {LINES_BEGIN} ... {LINES_END}")
    LINES_PAGE.write_text(pattern.sub(lambda _: f"{LINES_BEGIN}\n{text}\n{LINES_END}", content))


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--docs"):
        sys.exit("usage: performance_docs.py RESULTS_FOLDER [--docs]")
    results = Results(pathlib.Path(argv[1]))
    summary = results.summary()
    (results.folder / "summary.txt").write_text(summary + "\n")
    if len(argv) == 3:
        loop_chart(results, "docs/performance.png")
        if results.breakdown:
            breakdown_chart(results.breakdown, "docs/performance-breakdown.png")
        (ROOT / "docs" / "performance.md").write_text(page(results, summary))
        rewrite_performance_lines(performance_lines(results))
        print("wrote docs/performance.md, its charts and the performance lines of docs/platforms.md")
    print(summary)


if __name__ == "__main__":
    main(sys.argv)
