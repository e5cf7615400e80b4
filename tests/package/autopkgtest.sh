#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs the packages' own as-installed tests (debian/tests/control) with
# autopkgtest on the source package and the two binary packages in DEBS_DIR,
# in the clean Debian 12 root they were built in (packaging/build-debian.sh
# makes it), over a throwaway layer: autopkgtest installs the packages and
# each test's dependencies there, never on this machine. Needs root, or sudo.
# usage: autopkgtest.sh DEBS_DIR
set -euo pipefail
script=$(realpath "$0")
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=KORVANE_PACKAGE_ROOT,KORVANE_APT_ARCHIVES "$script" "$@"
debs=$(realpath "$1")
source_dir=$(cd "$(dirname "$script")/../.." && pwd)
root=${KORVANE_PACKAGE_ROOT:-/var/cache/korvane/package-root}
# shellcheck disable=SC2016 # the inner shell expands them
"$source_dir/tools/lib/in-overlay-root.sh" "$root" sh -c 'autopkgtest --quiet --setup-commands="apt-get update -qq" \
    "$0"/korvane_*.dsc "$0"/korvane_*.deb "$0"/libkorvane-engine-dev_*.deb -- chroot "$OVERLAY_ROOT"' "$debs"
