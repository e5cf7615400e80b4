#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes src/fixedfont.inc, the glyphs of printable ASCII that the program
# writes its messages with, from X.Org's 6x13 "fixed" font (public domain, in
# Debian's xfonts-base, as packaging/debian/copyright records). Installs what
# is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup/install-deps.sh font
font=/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz
echo "making src/fixedfont.inc from $font"
gzip -dc "$font" | pcf2bdf | python3 tools/assets/bdf_to_table.py >src/fixedfont.inc
