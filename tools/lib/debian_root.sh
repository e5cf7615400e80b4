# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# Debian 12 roots, made once with debootstrap from the Debian mirror this
# machine's apt sources name (read, never changed) and kept for later runs.
# Sourced; the functions need root.

debian_root_suite=bookworm
debian_root_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# refuse_if_mounted DIR: refuses to go on while anything is mounted inside
# DIR, since removing it would reach into the mounted tree.
refuse_if_mounted() {
    if findmnt -rn -o TARGET | grep -q "^$1/"; then
        echo "something is still mounted inside $1; unmount it first" >&2
        exit 1
    fi
}

# make_debian_root ROOT VARIANT: makes ROOT with debootstrap's VARIANT
# (minbase: apt and the essential packages; buildd: also build-essential),
# its apt reading the same mirror, unless ROOT is there already. A root half
# made by a run that was stopped is made anew.
make_debian_root() {
    local root=$1 variant=$2 mirror new=$1.new suite=$debian_root_suite
    [ ! -e "$root/etc/apt/sources.list" ] || return 0
    mirror=$(python3 "$debian_root_lib/debian_sources.py" mirror "$suite")
    echo "== making a Debian 12 root in $root (once; debootstrap --variant=$variant)"
    refuse_if_mounted "$new"
    rm -rf "$new"
    mkdir -p "$(dirname "$root")"
    if ! debootstrap --variant="$variant" "$suite" "$new" "$mirror" >"$new.log" 2>&1; then
        tail -n 20 "$new.log" >&2
        exit 1
    fi
    printf 'deb %s %s main\ndeb %s %s-updates main\n' "$mirror" "$suite" "$mirror" "$suite" >"$new/etc/apt/sources.list"
    mv "$new" "$root"
    rm -f "$new.log"
}
