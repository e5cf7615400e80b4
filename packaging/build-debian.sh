#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Makes the Debian source package of this tree in OUT_DIR (korvane_*.dsc with
# its tarballs: the tree's files as they are now, those git tracks or does
# not ignore, and packaging/debian),
# then builds it with dpkg-buildpackage in a clean Debian 12 root: one with
# build-essential alone, to which `apt-get build-dep` adds what
# debian/control asks for, so a Build-Depends that is missing fails the
# build. The root is made once with debootstrap and kept in
# /var/cache/korvane/package-root (or KORVANE_PACKAGE_ROOT); each build gets
# a throwaway layer over it. Leaves the .dsc and its tarballs, the .changes,
# the .buildinfo, the two .deb files and build.log in OUT_DIR, and builds in
# OUT_DIR/build. Needs root, or sudo.
# usage: build-debian.sh OUT_DIR
set -euo pipefail
umask 022
script=$(realpath "$0")
source_dir=$(cd "$(dirname "$script")/.." && pwd)
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=KORVANE_PACKAGE_ROOT,KORVANE_APT_ARCHIVES "$script" "$@"

# Inside the root: the source package unpacked and built in OUT_DIR/build.
if [ "${1:-}" = --in-root ]; then
    cd "$2"
    export DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes
    apt-get update -qq
    # It was made a moment ago, and unsigned: no need to say so.
    dpkg-source -x ./*.dsc build/source 2>&1 >/dev/null | { grep -v 'extracting unsigned source package' >&2 || true; }
    cp ./*.orig.tar.* build/
    apt-get build-dep -y -qq ./build/source >/dev/null
    (cd build/source && dpkg-buildpackage -us -uc) >build.log 2>&1 ||
        { tail -n 40 build.log >&2; exit 1; }
    exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
source "$source_dir/tools/lib/debian_root.sh"
root=${KORVANE_PACKAGE_ROOT:-/var/cache/korvane/package-root}
make_debian_root "$root" buildd

debian=$source_dir/packaging/debian
version=$(dpkg-parsechangelog -l "$debian/changelog" -SVersion)
upstream=${version%-*}
tree=$out/build/korvane-$upstream
rm -rf "$out/build" "$out"/korvane_* "$out"/libkorvane-engine-dev_* "$out/build.log"
mkdir -p "$tree"

# The upstream tarball: the same bytes from the same files, whenever made.
epoch=$(dpkg-parsechangelog -l "$debian/changelog" -STimestamp)
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done) >"$out/build/files"
tar -C "$source_dir" --null -T "$out/build/files" -cf - | tar -C "$tree" -xf -
tar -C "$out/build" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --mode=go-w -cf - "korvane-$upstream" | xz -6 >"$out/build/korvane_$upstream.orig.tar.xz"
cp -r "$debian" "$tree/debian"
(cd "$out/build" && dpkg-source -b "korvane-$upstream" >/dev/null && mv ./*.dsc ./*.tar.* "$out/")
rm -rf "$out/build"
mkdir "$out/build"
cp "$script" "$out/build/build-debian.sh"

echo "building korvane $version from its source package in a clean Debian 12 root"
"$source_dir/tools/lib/in-overlay-root.sh" "$root" --bind "$out" \
    sh -c 'chroot "$OVERLAY_ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        bash "$0/build/build-debian.sh" --in-root "$0"' "$out"
mv "$out/build"/*.dsc "$out/build"/*.tar.* "$out/build"/*.changes "$out/build"/*.buildinfo "$out/build"/*.deb "$out/"
ls "$out"/*.dsc "$out"/*.changes "$out"/*.deb
