#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs misuse_game.cpp, built against some engine, once for each misuse: each
# must stop the process with SIGABRT (not a crash, not a hang) and one line on
# standard error naming the misuse and the call. Then runs the sound case,
# which must end with status 0 and say nothing.
# usage: misuse.sh GAME
set -euo pipefail
game=${1:?usage: misuse.sh GAME}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
ulimit -c 0 # no core files from the aborts
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Standard error holds exactly one line matching PATTERN, or nothing for "".
said() {
    if [ -z "$1" ]; then
        [ ! -s "$err" ]
    else
        [ "$(wc -l <"$err")" -eq 1 ] && grep -qx -- "$1" "$err"
    fi
}

failures=0
check() { # CASE EXPECTED-STATUS EXPECTED-LINE (a pattern; empty: nothing said)
    local status=0
    timeout -k 2 10 "$game" "$1" 2>"$err" || status=$?
    if [ "$status" -ne "$2" ]; then
        echo "FAIL $1: exit status $status, expected $2 (124: hung; 139: crashed)" >&2
        sed 's/^/    /' "$err" >&2
        failures=$((failures + 1))
    elif ! said "$3"; then
        echo "FAIL $1: standard error should be ${3:+one line matching \"$3\"}${3:-empty}; it was:" >&2
        sed 's/^/    /' "$err" >&2
        failures=$((failures + 1))
    else
        echo "ok $1: ${3:-status 0, nothing said}"
    fi
}

aborted=134 # 128 + SIGABRT
check pass-on-empty $aborted "korvane engine: HandleEvents called with no state on the stack.*"
check pass-before-init $aborted "korvane engine: HandleEvents called before Init or after Cleanup"
check pass-after-cleanup $aborted "korvane engine: Draw called before Init or after Cleanup"
check change-after-cleanup $aborted "korvane engine: ChangeState called before Init or after Cleanup"
check second-engine $aborted "korvane engine: Init called while another engine is running.*"
check change-null $aborted "korvane engine: ChangeState called with a null state"
check push-null $aborted "korvane engine: PushState called with a null state"
for call in change:ChangeState push:PushState pop:PopState; do
    for inside in cleanup:Cleanup pause:Pause; do
        check "${call%%:*}-in-${inside%%:*}" $aborted \
            "korvane engine: ${call#*:} called from inside a state's ${inside#*:}.*"
    done
done
check cleanup-in-cleanup $aborted "korvane engine: Cleanup called from inside a state's Cleanup.*"
check sound 0 ""
[ "$failures" -eq 0 ] || { echo "$failures misuse checks failed" >&2; exit 1; }
