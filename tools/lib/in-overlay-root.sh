#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Runs COMMAND on this machine with OVERLAY_ROOT naming a writable Debian
# root laid over ROOT (one make_debian_root made): what COMMAND changes in it
# goes to a layer that is thrown away after, so ROOT stays as it was made for
# the next run. OVERLAY_ROOT has /proc, /dev, this machine's name servers,
# each DIR given with --bind at the same path, and apt's package cache kept
# in /var/cache/korvane/apt-archives (or KORVANE_APT_ARCHIVES) so that
# packages are downloaded once. All of it is mounted in a mount namespace of
# its own, which ends with COMMAND even if this script is killed. Needs root.
# usage: in-overlay-root.sh ROOT [--bind DIR]... COMMAND [ARG...]
set -euo pipefail
script=$(realpath "$0")
[ -n "${KORVANE_OVERLAY_NAMESPACE:-}" ] ||
    exec unshare --mount --propagation private env KORVANE_OVERLAY_NAMESPACE=1 "$script" "$@"
unset KORVANE_OVERLAY_NAMESPACE
source "$(dirname "$script")/debian_root.sh"

root=$1
shift
binds=()
while [ "${1:-}" = --bind ]; do
    binds+=("$(realpath "$2")")
    shift 2
done
[ -e "$root/etc/apt/sources.list" ] || { echo "no Debian root in $root" >&2; exit 2; }

archives=${KORVANE_APT_ARCHIVES:-/var/cache/korvane/apt-archives}
mkdir -p "$archives/partial"
layer=$(mktemp -d /var/tmp/korvane-overlay.XXXXXX)
export OVERLAY_ROOT=$layer/root
mkdir "$layer/changes" "$layer/work" "$OVERLAY_ROOT"
# The layer is removed only once nothing is mounted in it any more: the
# folders bound into it are the caller's.
trap 'umount -R "$OVERLAY_ROOT" 2>/dev/null || true; refuse_if_mounted "$layer"; rm -rf "$layer"' EXIT
mount -t overlay overlay -o "lowerdir=$root,upperdir=$layer/changes,workdir=$layer/work" "$OVERLAY_ROOT"
mount -t proc proc "$OVERLAY_ROOT/proc"
mount --rbind /dev "$OVERLAY_ROOT/dev"
mount --bind "$archives" "$OVERLAY_ROOT/var/cache/apt/archives"
for dir in "${binds[@]}"; do
    mkdir -p "$OVERLAY_ROOT$dir"
    mount --bind "$dir" "$OVERLAY_ROOT$dir"
done
cp /etc/resolv.conf "$OVERLAY_ROOT/etc/resolv.conf"
"$@"
