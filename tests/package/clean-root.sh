#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The root the packages in DEBS_DIR were built in is clean: it has
# build-essential, and none of the packages their source package's
# Build-Depends name, so that the build had only what `apt-get build-dep`
# installed from them, and a Build-Depends missing there fails it. It stays
# so after the builds, which change only a layer over it.
# usage: clean-root.sh DEBS_DIR
set -euo pipefail
root=${KORVANE_PACKAGE_ROOT:-/var/cache/korvane/package-root}
# The names the root's installed packages have or provide (debhelper-compat, say).
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Status} ${Package} ${Provides}\n' |
    sed -n 's/^installed //p' | tr ',' ' ' | sed 's/([^)]*)//g' | tr ' ' '\n' | sed '/^$/d' | sort -u >"${TMPDIR:-/tmp}/korvane-root-names.$$"
trap 'rm -f "${TMPDIR:-/tmp}/korvane-root-names.$$"' EXIT
in_root() { grep -qx "$1" "${TMPDIR:-/tmp}/korvane-root-names.$$"; }

in_root build-essential || { echo "$root lacks build-essential" >&2; exit 1; }
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/p' "$1"/korvane_*.dsc | sed '1s/^Build-Depends://; /^[^ ]/d')
names=$(tr ',|' '\n\n' <<<"$build_depends" | sed 's/[[(<].*//' | tr -d ' ' | sed '/^$/d')
[ -n "$names" ] || { echo "no Build-Depends in the .dsc" >&2; exit 1; }
for name in $names; do
    if in_root "$name"; then
        echo "$root has $name already: the build cannot show that the Build-Depends bring it" >&2
        exit 1
    fi
done
echo "clean root: build-essential, and none of" $names
