#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the Debian packages a second time, as ./package does but in another
# folder and later than the build in DEBS_DIR, and checks that both .deb files
# are byte for byte the same; on a difference, diffoscope says where it lies.
# usage: reproducible.sh DEBS_DIR
set -euo pipefail
debs=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
again=$(mktemp -d /tmp/korvane-rebuild.XXXXXX)
trap 'rm -rf "$again"' EXIT

"$source_dir/packaging/build-debian.sh" "$again/elsewhere" >/dev/null
differing=0
for deb in "$debs"/korvane_*.deb "$debs"/libkorvane-engine-dev_*.deb; do
    rebuilt=$again/elsewhere/$(basename "$deb")
    if cmp -s "$deb" "$rebuilt"; then
        echo "reproducible: $(basename "$deb") $(sha256sum <"$deb" | cut -d' ' -f1)"
    else
        differing=1
        echo "$(basename "$deb") differs between $debs and $again/elsewhere:" >&2
        diffoscope --text - "$deb" "$rebuilt" >&2 || true
    fi
done
exit "$differing"
