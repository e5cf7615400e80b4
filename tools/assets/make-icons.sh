#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes the program's PNG icons (packaging/icons/SIZExSIZE.png, installed into
# the hicolor theme) from its scalable icon, packaging/icons/korvane.svg.
# Installs rsvg-convert if missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup/install-deps.sh icons
cd packaging/icons
for size in 16 22 24 32 48 64 128 256; do
    echo "making packaging/icons/${size}x${size}.png"
    rsvg-convert --width "$size" --height "$size" korvane.svg --output "${size}x${size}.png"
done
