#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Where one pass of the program's loop goes, in an X window (run it under
Xvfb, with the renderer to be measured set): callgrind's instruction counts,
which repeat from run to run, beside perf's sampled CPU time, which shows what
the counts cannot (memory traffic, system calls). Run by ./bench.

usage: pass_breakdown.py LOOP_BENCH PICTURE_FOLDER OUT_FILE
OUT_FILE gets the figures as JSON.
"""
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

PASSES = 200  # profiled by callgrind
SAMPLED_PASSES = 3000  # sampled by perf
NAMED = re.compile(r"%\) +([*>]) ")  # a function (*) or one it calls (>)


def count(line):
    return int(line.split()[0].replace(",", ""))


def inclusive(tree, function):
    """The instructions inside the function and what it calls."""
    for line in tree:
        named = NAMED.search(line)
        if named and named.group(1) == "*" and f"???:{function} [" in line:
            return count(line)
    return None


def called(tree, caller, callee):
    """What CALLER spends in its calls of CALLEE."""
    inside = False
    for line in tree:
        named = NAMED.search(line)
        if not named:
            continue
        if named.group(1) == "*":
            inside = f"???:{caller} [" in line
        elif inside and f"???:{callee} " in line:
            return count(line)
    return None


def instruction_counts(bench, folder, work):
    out = os.path.join(work, "callgrind.out")
    with open(os.path.join(work, "valgrind.log"), "w") as log:
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", "--collect-atstart=no",
                        "--toggle-collect=ProfiledPasses", bench, "--profile", str(PASSES), folder],
                       stdout=subprocess.DEVNULL, stderr=log, check=True)

    def annotate(*options):
        return subprocess.run(["callgrind_annotate", *options, "--threshold=100", out], capture_output=True,
                              text=True, check=True).stdout.splitlines()

    tree = annotate("--inclusive=yes", "--tree=calling")
    figures = {
        "pass": inclusive(tree, "ProfiledPasses"),
        "poll": called(tree, "ProfiledPasses", "CGameEngine::HandleEvents()"),
        "flip": inclusive(tree, "SDL_Flip"),
        "blit": called(tree, "DrawPicture(SDL_Surface*, SDL_Surface*)", "SDL_UpperBlit"),
        "conversion": called(tree, "SDL_UpdateRects", "SDL_UpperBlit"),
        "clear": inclusive(tree, "SDL_RenderClear"),
        "copy": inclusive(tree, "SDL_RenderCopy"),
        "handoff": inclusive(tree, "SDL_RenderPresent"),
    }
    for name, value in figures.items():
        if value is None:
            sys.exit(f"pass_breakdown: no {name} in callgrind's figures")
    # The project's own code: the instructions spent inside the benchmark's
    # object (engine, screens and the loop), not counting what they call.
    # Lines whose count is "." had none.
    figures["own"] = sum(count(line) for line in annotate()
                         if line.endswith("korvane_loop_bench]") and line.split()[0] != ".")
    return figures


def samples(stacks):
    """Each sample's stack, innermost frame first."""
    frames = []
    for line in stacks.splitlines():
        if line.strip():
            frames.append(line)
        elif frames:
            yield frames
            frames = []
    if frames:
        yield frames


def part_of(frames):
    """Which part of a pass a sampled stack is in, looking from the outermost
    frame in; a call site in the presenting routine is "site ADDRESS", named
    once all are counted."""
    for i in range(len(frames) - 1, -1, -1):
        frame = frames[i]
        if "::HandleEvents+" in frame:
            return "poll"
        if (re.search(r"SDL_UpperBlit\+.*libSDL-1\.2", frame) and i + 1 < len(frames)
                and "DrawPicture" in frames[i + 1]):
            return "blit"
        if "SDL_UpdateRects+" in frame and i > 0:
            inner = frames[i - 1]
            return "conversion" if "libSDL2" in inner else "site " + inner.split()[0]
    return "other"


def sampled_shares(bench, folder, work):
    """Each part's share of the sampled CPU time, in %, and the number of
    samples; (None, None) where perf cannot sample here.

    Perf unwinds the stacks from their saved frames; SDL2's exported functions
    are jumps into unnamed code, so the flip's parts are told apart by the
    call sites in sdl12-compat's presenting routine, which clears, copies and
    presents in that order (its three busiest call sites, by address), and the
    conversion by the flip calling SDL2 straight."""
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    data = os.path.join(work, "perf.data")
    record = ["perf", "record", "-q", "-e", "cpu-clock"]
    if subprocess.run([*record, "-o", os.path.join(work, "probe.data"), "true"], **quiet).returncode != 0:
        return None, None
    if subprocess.run([*record, "-F", "2000", "--call-graph", "dwarf,16384", "-o", data,
                       bench, "--profile", str(SAMPLED_PASSES), folder], **quiet).returncode != 0:
        return None, None
    stacks = subprocess.run(["perf", "script", "-i", data, "-F", "ip,sym,symoff,dso"], capture_output=True,
                            text=True, errors="replace").stdout
    parts = collections.Counter(part_of(frames) for frames in samples(stacks)
                                if any("ProfiledPasses" in frame for frame in frames))
    sites = sorted((part for part in parts if part.startswith("site ")), key=lambda site: -parts[site])
    if len(sites) < 3:
        return None, None
    in_address_order = sorted(sites[:3], key=lambda site: int(site.split()[1], 16))
    names = dict(zip(in_address_order, ["clear", "copy", "handoff"]))
    shares = collections.Counter()
    for part, n in parts.items():
        shares[names.get(part, "other" if part.startswith("site ") else part)] += n
    total = sum(parts.values())
    return {part: round(100 * n / total, 1) for part, n in shares.items()}, total


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    bench, folder, out = os.path.realpath(argv[1]), os.path.realpath(argv[2]), argv[3]
    with tempfile.TemporaryDirectory(prefix="korvane-breakdown.") as work:
        counts = instruction_counts(bench, folder, work)
        shares, sample_count = sampled_shares(bench, folder, work)
    measured = ("poll", "blit", "conversion", "clear", "copy", "handoff")
    counts["other"] = counts["pass"] - sum(counts[part] for part in measured)

    # One object per part: instructions a pass, and shares (%) of the pass's
    # instructions and of its sampled CPU time (null where perf could not sample).
    def figures(name, sampled):
        return {"instructions": round(counts[name] / PASSES, 1),
                "instruction_share": round(100 * counts[name] / counts["pass"], 4), "sampled_share": sampled}

    parts = {name: figures(name, None if shares is None else shares.get(name, 0.0)) for name in measured + ("other",)}
    parts["flip"] = figures("flip", None)
    parts["own"] = figures("own", None)
    parts["pass"] = figures("pass", 100)
    text = json.dumps({"passes": PASSES, "parts": parts, "samples": sample_count, "sampled_passes": SAMPLED_PASSES})
    with open(out, "w") as f:
        f.write(text + "\n")
    print(text)


if __name__ == "__main__":
    main(sys.argv)
