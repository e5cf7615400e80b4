#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Unpacks the program's Debian package from DEBS_DIR and checks what a desktop
# reads of it with the desktop's own validators: the menu entry, the AppStream
# metainfo with its icon, and the manual page. Their versions must agree, and
# the entry's StartupWMClass must name the program.
# usage: desktop.sh DEBS_DIR
set -euo pipefail
deb=$(ls "$1"/korvane_*.deb)
root=$(mktemp -d /tmp/korvane-desktop.XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

desktop-file-validate "$share"/applications/*.desktop
appstreamcli validate-tree --no-net "$root"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml
warnings=$(man --warnings -l "$share/man/man6/korvane.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man --warnings: $warnings" >&2; exit 1; }

# Docks match the window to its entry by its class, which SDL takes from the
# program's file name.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$share"/applications/*.desktop)
program=$(find "$root/usr" -type f -name "$wm_class" -exec file {} + | grep -c ELF || true)
[ -n "$wm_class" ] && [ "$program" = 1 ] ||
    { echo "StartupWMClass=$wm_class names no program of the package" >&2; exit 1; }

package_version=$(dpkg-deb -f "$deb" Version)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$share"/metainfo/*.metainfo.xml | head -n 1)
[ "$release" = "${package_version%-*}" ] ||
    { echo "the metainfo's newest release is $release, the package is $package_version" >&2; exit 1; }
echo "desktop: entry, metainfo, icon and manual page validate"
