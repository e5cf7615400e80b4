#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Serves a built page (web/build.sh) on 127.0.0.1 only, at PORT (8000 unless
# given; 0 takes a free one), until interrupted. Prints the address to open.
set -euo pipefail
site=${1:?usage: $0 SITE [PORT]}
port=${2:-8000}
[ -f "$site/index.html" ] || { echo "$site has no index.html: build it with web/build.sh" >&2; exit 1; }
exec python3 -u -m http.server --bind 127.0.0.1 --directory "$site" "$port"
