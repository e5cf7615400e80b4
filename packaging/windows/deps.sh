#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds what the Windows build needs and Debian does not ship for mingw, and
# prints the folder it is installed in:
#   sdl         SDL 1.2 from Debian's own source package (libsdl1.2), with all
#               of Debian's patches, as SDL.dll, libSDLmain.a and its headers
#               (deps-sdl.sh);
#   googletest  GoogleTest from /usr/src/googletest, for the unit tests
#               (deps-googletest.sh).
# Each is kept in /var/cache/korvane/windows/ (or KORVANE_WINDOWS_CACHE),
# keyed by its version, the compiler's and the flags (not by the checkout it
# is built from), so the next run only looks; $cache/NAME points at the one
# built last, for the windows presets.
# usage: deps.sh sdl|googletest
set -euo pipefail
cache=${KORVANE_WINDOWS_CACHE:-/var/cache/korvane/windows}
host=x86_64-w64-mingw32
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw-w64.cmake
mkdir -p "$cache"
# One build at a time: ./package --windows and the Wine check may run together.
exec 9>"$cache/.lock"
flock 9
work=$(mktemp -d /tmp/korvane-windows-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT

# cached NAME VERSION KEY_PART...: prints the folder NAME VERSION is kept in,
# keyed by the KEY_PARTs as well. Where it is not built yet, build_NAME
# VERSION PREFIX STAGE builds it for PREFIX and leaves the installed files in
# STAGE, which takes PREFIX's place only once the build is complete.
cached() {
    local name=$1 version=$2 key prefix
    shift 2
    key=$(printf '%s\n' "$version" "$@" | sha256sum | cut -c1-12)
    prefix=$cache/$name-$version-$key
    if [ ! -e "$prefix/built" ]; then
        echo "building $name $version for Windows (once; kept in $prefix)" >&2
        rm -rf "$prefix.new"
        "build_$name" "$version" "$prefix" "$prefix.new"
        touch "$prefix.new/built"
        rm -rf "$prefix"
        mv "$prefix.new" "$prefix"
        # Earlier builds of other versions or flags are of no more use.
        find "$cache" -maxdepth 1 -name "$name-*" ! -name "$(basename "$prefix")" -exec rm -rf {} +
    fi
    # The folder the windows presets search (presets.cmake).
    ln -sfn "$(basename "$prefix")" "$cache/$name"
    echo "$prefix"
}

# staged_install PREFIX STAGE COMMAND...: runs the install COMMAND, which
# installs into PREFIX under DESTDIR, and moves what it installed to STAGE.
staged_install() {
    local prefix=$1 stage=$2
    shift 2
    rm -rf "$work/destdir"
    DESTDIR=$work/destdir "$@" && mv "$work/destdir$prefix" "$stage"
}

case ${1:-} in
sdl)
    source "$here/deps-sdl.sh"
    sdl_folder
    ;;
googletest)
    source "$here/deps-googletest.sh"
    googletest_folder
    ;;
*)
    echo "usage: $0 sdl|googletest" >&2
    exit 2
    ;;
esac
