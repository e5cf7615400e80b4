#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Makes the two Debian packages in OUT_DIR: korvane (the program) and
# libkorvane-engine-dev (the engine for game developers), from a Release build
# with Debian's hardening flags in OUT_DIR/tree. Each package's files are what
# `cmake --install` puts in its component, plus the Debian documentation.
# usage: build-debs.sh OUT_DIR
set -euo pipefail
umask 022
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
tree=$out/tree
work=$out/work

# dpkg's tools read debian/ in the folder they run in, and find each package's
# files in debian/PACKAGE.
rm -rf "$work" "$out"/*.deb
mkdir -p "$work"
cp -r "$source_dir/packaging/debian" "$work/debian"
cd "$work"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -STimestamp)
export SOURCE_DATE_EPOCH DEB_BUILD_MAINT_OPTIONS=hardening=+all

flags() { (cd "$source_dir" && dpkg-buildflags --get "$1"); }
echo "building a Release tree in $tree"
(cd "$source_dir" && cmake --preset package -B "$tree" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)") >/dev/null
cmake --build "$tree" -j"$(nproc)" >/dev/null

# stage PACKAGE COMPONENT: installs the component and the Debian documentation
# into debian/PACKAGE, with manuals compressed and binaries stripped.
stage() {
    local package=$1 root=debian/$1
    mkdir -p "$root/DEBIAN"
    DESTDIR=$work/$root cmake --install "$tree" --component "$2" >/dev/null
    local docs=$root/usr/share/doc/$package
    install -d "$docs"
    install -m 644 debian/copyright "$docs/copyright"
    gzip -9n <debian/changelog >"$docs/changelog.Debian.gz"
    # The copyright file holds the licence; Debian wants no second copy.
    find "$root/usr/share/doc" -type f \( -name LICENSE -o -name 'COPYING*' \) -delete
    find "$root/usr/share/doc" -type d -empty -delete
    [ ! -d "$root/usr/share/man" ] || find "$root/usr/share/man" -type f -exec gzip -9n {} +
    find "$root" -type f -name '*.a' -exec strip --strip-debug --remove-section=.comment \
        --remove-section=.note --enable-deterministic-archives {} +
    find "$root" -type f -perm -u+x -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; \
        -exec strip --strip-unneeded --remove-section=.comment --remove-section=.note {} +
}
stage korvane program
stage libkorvane-engine-dev engine
# What changed in the engine, for the game developers who install it.
gzip -9n <"$source_dir/CHANGELOG.md" >debian/libkorvane-engine-dev/usr/share/doc/libkorvane-engine-dev/changelog.gz

upstream=$(dpkg-parsechangelog -SVersion)
upstream=${upstream%-*}
engine_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' \
    "$(find debian/libkorvane-engine-dev -name korvane_engine-config-version.cmake)")
[ "$upstream" = "$engine_version" ] || {
    echo "packaging/debian/changelog is at $upstream, the engine at $engine_version" >&2
    exit 1
}

# SDL comes from the control file's own choice of the shim or classic SDL 1.2.
dpkg-shlibdeps -Tdebian/korvane.substvars -xlibsdl1.2debian -xlibsdl1.2-compat-shim \
    debian/korvane/usr/libexec/korvane/korvane
touch debian/libkorvane-engine-dev.substvars

for package in korvane libkorvane-engine-dev; do
    root=debian/$package
    dpkg-gencontrol -p"$package" -P"$root" -T"debian/$package.substvars"
    (cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
    dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
done
ls "$out"/*.deb
