#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks what ./package makes in DEBS_DIR with lintian, Debian's package
# checker: the source package (.dsc), the upload (.changes) and both binary
# packages. Any error or warning fails; infos and pedantic notes are shown.
# initial-upload-closes-no-bugs concerns uploads to Debian's archive only: it
# asks for the bug that announced a new package there.
# usage: lintian.sh DEBS_DIR
set -euo pipefail
files=("$1"/korvane_*.dsc "$1"/korvane_*.changes "$1"/korvane_*.deb "$1"/libkorvane-engine-dev_*.deb)
lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 \
    --suppress-tags initial-upload-closes-no-bugs "${files[@]}"
echo "lintian: no error and no warning on ${files[*]##*/}"
