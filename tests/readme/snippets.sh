#!/bin/sh
# SPDX-License-Identifier: Zlib
# Writes the C++ snippets of a Markdown document (its ```cpp blocks), in their
# order, to one file: together they make one whole program.
# usage: cpp_snippets.sh DOCUMENT.md OUT.cpp
set -eu
awk '/^```cpp$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$1" >"$2"
