#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks that the CMake lines a document shows (on standard input) are lines
# of the game the consumer tests build (game/CMakeLists.txt), comments and
# indentation aside: what the documents tell game developers to write is what
# the tests build. NAME names the document in the message.
# usage: documented.sh NAME <LINES
set -euo pipefail
game=$(dirname "$0")/game/CMakeLists.txt
bare() { sed -e 's/#.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' | grep -v '^$' || true; }
shown=$(bare)
[ -n "$shown" ] || { echo "$1 shows no CMake lines" >&2; exit 1; }
missing=$(grep -vxFf <(bare <"$game") <<<"$shown" || true)
[ -z "$missing" ] || { printf '%s shows lines the consumer game does not have:\n%s\n' "$1" "$missing" >&2; exit 1; }
