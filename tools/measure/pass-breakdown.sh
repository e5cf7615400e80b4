#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Where one pass of the program's loop goes, in an X window (run it under
# Xvfb, with the renderer to be measured set): callgrind's instruction counts,
# which repeat from run to run, beside perf's sampled CPU time, which shows
# what the counts cannot (memory traffic, system calls). Run by ./bench.
#
# usage: pass-breakdown.sh LOOP_BENCH PICTURE_FOLDER OUT_FILE
# OUT_FILE gets the figures as JSON.
set -euo pipefail
bench=$(readlink -f "$1")
folder=$(readlink -f "$2")
out=$3
work=$(mktemp -d /tmp/korvane-breakdown.XXXXXX)
trap 'rm -rf "$work"' EXIT

# ---- Instruction counts, from the first profiled pass to the last.
passes=200
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --collect-atstart=no \
    --toggle-collect=ProfiledPasses "$bench" --profile "$passes" "$folder" >/dev/null 2>"$work/valgrind.log"
callgrind_annotate --inclusive=yes --tree=calling --threshold=100 "$work/callgrind.out" >"$work/tree.txt" 2>/dev/null
callgrind_annotate --threshold=100 "$work/callgrind.out" >"$work/self.txt" 2>/dev/null

# inclusive FUNCTION [OBJECT]: the instructions inside the function and what it calls.
inclusive() {
    awk -v f="???:$1 [" -v o="${2:-}" '/%\) +\* / && index($0, f) && index($0, o) { gsub(",", "", $1); print $1; exit }' \
        "$work/tree.txt"
}
# called CALLER CALLEE: what CALLER spends in its calls of CALLEE.
called() {
    awk -v caller="???:$1" -v callee="???:$2 " '
        /%\) +\* / { inside = index($0, caller " [") > 0; next }
        inside && /%\) +> / && index($0, callee) { gsub(",", "", $1); print $1; exit }' "$work/tree.txt"
}
pass=$(inclusive ProfiledPasses)
poll=$(called ProfiledPasses 'CGameEngine::HandleEvents()')
flip=$(inclusive SDL_Flip)
blit=$(called 'DrawPicture(SDL_Surface*, SDL_Surface*)' SDL_UpperBlit)
conversion=$(called SDL_UpdateRects SDL_UpperBlit)
clear=$(inclusive SDL_RenderClear)
copy=$(inclusive SDL_RenderCopy)
handoff=$(inclusive SDL_RenderPresent)
for figure in pass poll flip blit conversion clear copy handoff; do
    [ -n "${!figure}" ] || { echo "pass-breakdown: no $figure in callgrind's figures" >&2; exit 1; }
done
# The project's own code: the instructions spent inside the benchmark's
# object (engine, screens and the loop), not counting what they call.
own=$(awk '/korvane_loop_bench\]$/ { gsub(",", "", $1); sum += $1 } END { print sum + 0 }' "$work/self.txt")

# ---- Sampled CPU time. Perf unwinds the stacks from their saved frames;
# SDL2's exported functions are jumps into unnamed code, so the flip's parts
# are told apart by the call sites in sdl12-compat's presenting routine, which
# clears, copies and presents in that order (its three busiest call sites, by
# address), and the conversion by the flip calling SDL2 straight.
sampled=false
if perf record -q -e cpu-clock -o "$work/probe.data" true >/dev/null 2>&1 &&
    perf record -q -e cpu-clock -F 2000 --call-graph dwarf,16384 -o "$work/perf.data" \
        "$bench" --profile 3000 "$folder" >/dev/null 2>&1; then
    perf script -i "$work/perf.data" -F ip,sym,symoff,dso 2>/dev/null >"$work/stacks.txt"
    awk '
        # One stack per sample, innermost frame first, blank line after.
        function classify(   i, part, site) {
            if (!profiled) return
            total++
            part = "other"
            for (i = n; i >= 1; i--) { # outermost first
                if (frame[i] ~ /::HandleEvents\+/) { part = "poll"; break }
                if (frame[i] ~ /SDL_UpperBlit\+.*libSDL-1\.2/ && frame[i + 1] ~ /DrawPicture/) { part = "blit"; break }
                if (frame[i] ~ /SDL_UpdateRects\+/ && i > 1) {
                    if (frame[i - 1] ~ /libSDL2/) { part = "conversion" }
                    else { split(frame[i - 1], site, " "); part = "site " site[1] }
                    break
                }
            }
            count[part]++
        }
        NF == 0 { classify(); n = 0; profiled = 0; next }
        { frame[++n] = $0; if ($0 ~ /ProfiledPasses/) profiled = 1 }
        END {
            classify()
            for (part in count) print part, count[part], total
        }' "$work/stacks.txt" >"$work/samples.txt"
    # The three busiest call sites of the presenting routine, in address order.
    mapfile -t sites < <(grep '^site ' "$work/samples.txt" | sort -k3,3nr | head -3 | awk '{ print $2 }' |
        while read -r address; do echo "$((16#$address)) $address"; done | sort -n | awk '{ print $2 }')
    if [ ${#sites[@]} -eq 3 ]; then
        sed -i -e "s/^site ${sites[0]} /clear /" -e "s/^site ${sites[1]} /copy /" \
            -e "s/^site ${sites[2]} /handoff /" -e 's/^site [0-9a-f]* /other /' "$work/samples.txt"
        sampled=true
    fi
fi
share() { # share PART: the part's share of the sampled CPU time, in %
    awk -v part="$1" '$1 == part { sum += $2; total = $3 } END { printf "%.1f", total ? 100 * sum / total : 0 }' \
        "$work/samples.txt"
}

rest=$((pass - poll - blit - conversion - clear - copy - handoff))
# One object per part: instructions a pass, and shares (%) of the pass's
# instructions and of its sampled CPU time (null where perf could not sample).
sampled_share() { $sampled && share "$1" || echo null; }
figures() { # figures NAME INSTRUCTIONS SAMPLED_SHARE
    awk -v name="$1" -v count="$2" -v passes="$passes" -v pass="$pass" -v sampled="$3" 'BEGIN {
        printf "\"%s\": {\"instructions\": %.1f, \"instruction_share\": %.4f, \"sampled_share\": %s}",
            name, count / passes, 100 * count / pass, sampled }'
}
{
    echo "{\"passes\": $passes, \"parts\": {"
    for part in poll blit conversion clear copy handoff rest; do
        label=$part
        [ "$part" = rest ] && label=other
        echo "$(figures "$label" "${!part}" "$(sampled_share "$label")"),"
    done
    echo "$(figures flip "$flip" null),"
    echo "$(figures own "$own" null),"
    echo "$(figures pass "$pass" 100)},"
    if $sampled; then
        echo "\"samples\": $(awk '{ print $3; exit }' "$work/samples.txt"), \"sampled_passes\": 3000}"
    else
        echo "\"samples\": null, \"sampled_passes\": 3000}"
    fi
} >"$out"
cat "$out"
