#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the project and runs its unit and end-to-end tests against classic SDL
# 1.2.15 (Debian's libsdl1.2-dev), in a Debian 12 root of its own: ./test runs
# them against the SDL 1.2 of this machine. The root is made once with
# debootstrap, from the Debian mirror this machine's apt already reads, and is
# kept in /var/cache/korvane/ (or KORVANE_CLASSIC_ROOT) for later runs; so are
# its build folders, one pair for each checkout (a build folder that another
# checkout built last would keep that checkout's objects where the sources are
# older). Needs root, or sudo; skips (77) without debootstrap.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=CI,KORVANE_CLASSIC_ROOT "$script" "$@"

root=${KORVANE_CLASSIC_ROOT:-/var/cache/korvane/classic-sdl-root}
source tools/lib/debian_root.sh

# Runs in a mount namespace of its own, so that every mount below ends with it
# even if this script is killed.
inside_namespace() {
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mkdir -p "$root/korvane"
    mount --bind "$PWD" "$root/korvane"
    mount -o remount,bind,ro "$root/korvane"
    trap 'umount -R "$root/korvane" "$root/dev" "$root/proc"' EXIT
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        CI="${CI:-}" TERM="${TERM:-}" CHECKOUT_KEY="$(printf '%s' "$PWD" | sha256sum | cut -c1-12)" \
        bash /korvane/tests/classic/classic-sdl-check.sh --in-root
}

# Runs in the root, with the source tree read-only in /korvane, building in
# /plain/CHECKOUT_KEY and /build/CHECKOUT_KEY.
in_root() {
    local plain=/plain/$CHECKOUT_KEY build=/build/$CHECKOUT_KEY
    # shellcheck source=../../tools/lib/apt.sh
    source /korvane/tools/lib/apt.sh
    if ! is_installed libsdl1.2-dev; then
        echo "== installing classic SDL (libsdl1.2-dev)"
        apt_get update -qq
        apt_get install -y -qq libsdl1.2-dev >/dev/null
    fi
    # The project's own setup, which must keep the classic SDL it finds, also
    # with all that ./test would install. First only what the program needs,
    # for a plain CMake build as a CMake user types it (on a new root, with
    # nothing else there).
    /korvane/tools/setup/install-deps.sh run
    echo "== a plain CMake build ($plain in the root)"
    cmake -S /korvane -B "$plain" | grep '^-- korvane:'
    cmake --build "$plain" --target korvane -j"$(nproc)" >/dev/null
    /korvane/tools/setup/install-deps.sh check
    /korvane/tools/setup/install-deps.sh --simulate test
    local version
    version=$(pkg-config --modversion sdl)
    [ "$version" = 1.2.15 ] || { echo "expected classic SDL 1.2.15, found $version" >&2; exit 1; }
    echo "== build against classic SDL $version ($build in the root)"
    (cd /korvane && cmake --preset check -B "$build" | grep '^-- korvane:')
    cmake --build "$build" -j"$(nproc)" >/dev/null
    echo "== unit and end-to-end tests against classic SDL $version"
    ctest --test-dir "$build" -L '^(unit|e2e)$' -j"$(nproc)" --output-on-failure
}

case ${1:-} in
--in-root) in_root ;;
--in-namespace) inside_namespace ;;
"")
    [ -e "$root/etc/apt/sources.list" ] || command -v debootstrap >/dev/null ||
        { echo "skipped: debootstrap is not installed (tools/setup/install-deps.sh classic)"; exit 77; }
    make_debian_root "$root" minbase
    exec unshare --mount --propagation private "$script" --in-namespace
    ;;
*)
    echo "usage: $0" >&2
    exit 2
    ;;
esac
