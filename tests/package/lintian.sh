#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks both Debian packages in DEBS_DIR with lintian, Debian's package
# checker: any error or warning fails. Infos and pedantic notes are shown.
# initial-upload-closes-no-bugs concerns uploads to Debian's archive only.
# usage: lintian.sh DEBS_DIR
set -euo pipefail
debs=("$1"/korvane_*.deb "$1"/libkorvane-engine-dev_*.deb)
lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 \
    --suppress-tags initial-upload-closes-no-bugs "${debs[@]}"
echo "lintian: no error and no warning on ${debs[*]##*/}"
