#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs the benchmarks that ./bench built (build-bench/, and the program as
# ./run builds it in build-run/) and hands their JSON, in
# build-bench/results/, to performance_docs.py with this script's arguments.
# usage: benchmarks.sh [--docs]
set -euo pipefail
cd "$(dirname "$0")/../.."
# The installed command, from the benchmarks' Release build.
installed=$PWD/build-bench/installed
rm -rf "$installed"
cmake --install build-bench --prefix "$installed" --component program >/dev/null
results=build-bench/results
rm -rf "$results"
mkdir -p "$results"
bin=build-bench/benchmarks
loop=("$bin/korvane_loop_bench" --native "$bin/korvane_native_loop")

# in_xvfb SETTING COMMAND...: runs COMMAND in an X server of its own, with none
# of the caller's SDL settings, and with the benchmarks' tuned ones (SETTING
# tuned), SDL's own choice on X11, its OpenGL renderer, which the engine
# steers a game away from unless told (sdl), or none: the engine's, or a
# launcher's own (default).
in_xvfb() {
    local setting=$1
    shift
    (
        source tests/lib/xsession.sh
        # shellcheck disable=SC2154 # session.sh's
        [ "$setting" = tuned ] && export "${tuned_environment[@]}"
        [ "$setting" = sdl ] && export SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1
        start_xvfb
        "$@"
    )
}
# in_sway SETTING COMMAND...: the same on Wayland (sway's headless
# compositor), where SDL2 has no window framebuffer of its own: SDL's default
# renderer (default), the software one (software), or X11's tuned settings
# (tuned; there the native loop gets no window surface, so it is left out).
in_sway() {
    local setting=$1
    shift
    (
        source tests/lib/xsession.sh
        source tests/lib/waylandsession.sh
        export SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy
        case $setting in
        software) export SDL_RENDER_DRIVER=software ;;
        tuned) export "${tuned_environment[@]}" ;;
        esac
        start_sway
        "$@"
    )
}

echo "== the loops, dummy video driver"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${loop[@]}" --rounds 15 --passes 2000 --switches 400 \
    --json "$results/loop-dummy.json" data
echo "== the loops, an X window under Xvfb, tuned environment"
in_xvfb tuned "${loop[@]}" --rounds 15 --passes 2000 --switches 400 --json "$results/loop-xvfb-tuned.json" data
echo "== the loops, an X window under Xvfb, SDL's defaults (fewer passes a round: it is slower)"
in_xvfb sdl "${loop[@]}" --rounds 15 --passes 500 --json "$results/loop-xvfb-default.json" data
echo "== the loops, an X window under Xvfb, SDL's software renderer alone (fewer passes a round: it is slower)"
in_xvfb default env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1 "${loop[@]}" --rounds 15 --passes 500 \
    --json "$results/loop-xvfb-software.json" data
if command -v sway >/dev/null; then
    for setting in default software tuned; do
        echo "== the loops, a Wayland window under sway (headless), $setting"
        loops=("${loop[@]}")
        [ $setting = tuned ] && loops=("${loop[0]}")
        in_sway $setting "${loops[@]}" --rounds 9 --passes 500 --json "$results/loop-wayland-$setting.json" data
    done
else
    echo "== no sway here: the loops on Wayland are left out"
fi

echo "== one pass, part by part (Xvfb, tuned environment)"
in_xvfb tuned python3 tools/measure/pass_breakdown.py "$bin/korvane_loop_bench" data "$results/breakdown.json" ||
    echo "no breakdown: it reads the calls of sdl12-compat on SDL2, which this SDL 1.2 may not be"

# The program as users start it, beside the same binary in the tuned
# environment and with SDL's defaults; in turns, so that a busy neighbour
# falls on all of them.
feel() { # feel NAME SETTING PROGRAM TURN
    echo "== what a user feels (Xvfb): $1, turn $4"
    in_xvfb "$2" "$bin/korvane_feel_bench" --starts 5 --presses 20 --pass-counter "$bin/libkorvane_pass_counter.so" \
        --json "$results/feel-$1-$4.json" "$3" data
}
for turn in 1 2 3; do
    feel run default build-run/korvane $turn
    feel installed default "$installed/bin/korvane" $turn
    feel tuned tuned build-bench/src/korvane $turn
    feel default sdl build-bench/src/korvane $turn
done

echo "== a trivial game capped at 60 passes a second by the frame clock (Xvfb): started bare, on SDL alone, on SDL's OpenGL renderer"
in_xvfb default "$bin/korvane_frame_bench" --seconds 5 --turns 3 --json "$results/frame.json"

echo "== the engine's own costs"
"$bin/korvane_dispatch_bench" --benchmark_min_time=0.5 --benchmark_out="$results/dispatch.json" \
    --benchmark_out_format=json 2>/dev/null

python3 tools/measure/performance_docs.py "$results" "$@"
