#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Serves a built page (the program's from ./run --web --build-only, or a
# game's from korvane_web_page()) on 127.0.0.1 only, at PORT (8000 unless
# given; 0 takes a free one), until interrupted. Prints the address to open.
set -euo pipefail
site=${1:?usage: $0 SITE [PORT]}
port=${2:-8000}
[ -f "$site/index.html" ] || { echo "$site has no index.html: build it first (./run --web --build-only builds the program's)" >&2; exit 1; }
# Says plainly when the port is taken, instead of the server's traceback.
if [ "$port" != 0 ] && ! python3 -c 'import socket, sys; socket.create_server(("127.0.0.1", int(sys.argv[1])))' "$port" 2>/dev/null; then
    echo "port $port on 127.0.0.1 is in use: stop what holds it, or give another port" >&2
    exit 1
fi
exec python3 -u -m http.server --bind 127.0.0.1 --directory "$site" "$port"
