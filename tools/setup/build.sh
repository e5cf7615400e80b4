#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Configures and builds one of the configurations in CMakePresets.json, on
# every core, printing only the line that says which optional parts are on.
# With -B, in that folder instead of the preset's own, building everything.
# usage: build.sh PRESET [-B BINARY_DIR] [CONFIGURE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=${1:?usage: build.sh PRESET [-B BINARY_DIR] [CONFIGURE_OPTION...]}
shift
build=(--preset "$preset")
# -B BINARY_DIR stays among the options, for the configure.
[ "${1:-}" = -B ] && build=("$2")
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset "$preset" "$@" | { grep '^-- korvane:' || true; }
cmake --build "${build[@]}" >/dev/null
