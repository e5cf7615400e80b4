#!/bin/sh
# SPDX-License-Identifier: Zlib
# Takes code out of a Markdown document, for the tests that build and run
# what the documents show:
#   cpp   its ```cpp blocks, in their order: together they make one program;
#   NAME  the fenced block that follows the line "<!-- consumer test: NAME -->".
# Writes to OUT, or to standard output; fails when there is nothing to take.
# usage: snippets.sh DOCUMENT cpp|NAME [OUT]
set -eu
document=$1
what=$2
if [ "$what" = cpp ]; then
    code=$(awk '/^```cpp$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$document")
else
    code=$(awk -v marker="<!-- consumer test: $what -->" '
        $0 == marker { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$document")
fi
[ -n "$code" ] || { echo "$document has no $what block" >&2; exit 1; }
if [ $# -ge 3 ]; then
    printf '%s\n' "$code" >"$3"
else
    printf '%s\n' "$code"
fi
