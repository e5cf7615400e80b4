#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Makes what the Wine check runs, once, in build-windows/: the Windows files
# as ./package --windows makes them (package/), and the unit tests cross-built
# by the windows-tests preset (tests/). Skips (77) without mingw-w64.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    { echo "skipped: mingw-w64 is not installed (tools/setup/install-deps.sh windows)"; exit 77; }
echo "== the Windows files, as ./package --windows makes them (build-windows/package)"
packaging/windows/build-windows.sh build-windows/package
echo "== the unit tests, cross-built (build-windows/tests)"
packaging/windows/deps.sh googletest >/dev/null
cmake --workflow --preset windows-tests >/dev/null
