#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# The fuzz campaign: the fuzz target (load_picture_fuzz: the header check, the
# plain form, SDL's BMP loader, a blit, the free) run by libFuzzer against an
# SDL 1.2 built with the address and undefined-behaviour sanitizers, so that
# what SDL does with every file the check lets through is watched as well:
#   classic  classic SDL 1.2.15: Debian's source package libsdl1.2 with all of
#            Debian's patches, as the Windows build builds it;
#   compat   Linux's default SDL 1.2: this machine's sdl12-compat (libsdl1.2-
#            compat) over SDL 2 from Debian's source package libsdl2, in the
#            version installed here, whose BMP loader it uses.
# Each SDL is built once and kept in /var/cache/korvane/fuzz/ (or
# KORVANE_FUZZ_CACHE), keyed by its version and the compiler. The corpus of
# each grows there too (corpus-classic/, corpus-compat/), started from the
# seeds in tests/fuzz/seeds/; a file that makes anything fail is kept there as
# crash-*, and the run fails.
# usage: campaign.sh [--seconds N | --runs N] [classic|compat]...
#        (default: 600 seconds each, both)
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
tree=$PWD
limit=(-max_total_time=600)
case ${1:-} in
--seconds) limit=(-max_total_time="$2"); shift 2 ;;
--runs) limit=(-runs="$2"); shift 2 ;;
esac
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(classic compat)
cache=${KORVANE_FUZZ_CACHE:-/var/cache/korvane/fuzz}
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
work=$(mktemp -d /tmp/korvane-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Debian's source packages through a private apt configuration, as the
# Windows build fetches SDL's: the machine's apt sources are read, never changed.
here=$tree/packaging/windows
# shellcheck disable=SC2034 # read by deps-sdl.sh, which a Windows build gives a host
host=""
# shellcheck source=../../packaging/windows/deps-sdl.sh
source "$here/deps-sdl.sh"
private_apt apt-get -qq update >/dev/null

sanitize=(-g -O1 -fno-omit-frame-pointer "-fsanitize=address,undefined" -fsanitize=fuzzer-no-link)

# source_of PACKAGE [BINARY]: unpacks PACKAGE's source into $work/PACKAGE and
# prints its version: the version of the installed BINARY package when there
# is one (the SDL this machine runs), else the newest.
source_of() {
    local version
    version=$(dpkg-query -W -f '${source:Version}' "${2:-none}" 2>/dev/null) ||
        version=$(private_apt apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    [ -n "$version" ] || { echo "this machine's apt sources do not serve $1's source" >&2; return 1; }
    (cd "$work" && private_apt apt-get -qq source --download-only "$1=$version" >/dev/null &&
        dpkg-source -x --no-check "$1"_*.dsc "$1" >/dev/null) || return 1
    echo "$version"
}

# built NAME KEY...: the folder NAME is kept in, keyed by KEY; build_NAME
# PREFIX fills it when it is not complete yet.
built() {
    local name=$1 key prefix
    shift
    key=$(printf '%s\n' "$@" "$(clang --version | head -n 1)" "${sanitize[*]}" | sha256sum | cut -c1-12)
    prefix=$cache/$name-$key
    if [ ! -e "$prefix/built" ]; then
        echo "== building $name with the sanitizers (once; kept in $prefix)" >&2
        rm -rf "$prefix"
        "build_$name" "$prefix" >&2
        touch "$prefix/built"
    fi
    echo "$prefix"
}

build_classic() {
    (
        cd "$work/libsdl1.2"
        CC=clang CFLAGS="${sanitize[*]}" LDFLAGS="-fsanitize=address,undefined" \
            ./configure --prefix="$1" --disable-static --disable-audio --disable-cdrom --disable-joystick \
            --disable-video-x11 --disable-video-fbcon --disable-video-directfb --disable-video-opengl \
            --disable-video-aalib --disable-video-caca --disable-video-ggi --disable-video-svga \
            --disable-pulseaudio --disable-esd --disable-arts --disable-nas --disable-alsa >configure.log 2>&1 ||
            { tail -n 20 configure.log; exit 1; }
        make -j"$(nproc)" >make.log 2>&1 || { tail -n 20 make.log; exit 1; }
        make install >/dev/null
    )
}

build_compat() {
    (
        cd "$work/libsdl2"
        # The sanitizers' runtime comes with the fuzz target, so the library
        # is linked with symbols left to find.
        cmake -S . -B build -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="${sanitize[*]}" \
            -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_INSTALL_PREFIX="$1" \
            -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
            -DHAVE_NO_UNDEFINED=OFF -DSDL_SENSOR=OFF -DSDL_X11=OFF -DSDL_WAYLAND=OFF -DSDL_KMSDRM=OFF -DSDL_OPENGL=OFF \
            -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF >configure.log 2>&1 || { tail -n 20 configure.log; exit 1; }
        cmake --build build -j"$(nproc)" >make.log 2>&1 || { tail -n 20 make.log; exit 1; }
        cmake --install build >/dev/null
    )
}

for kind in "${kinds[@]}"; do
    case $kind in
    classic)
        version=$(source_of libsdl1.2)
        prefix=$(built classic "$version")
        sdl=(-DSDL_INCLUDE_DIR="$prefix/include/SDL" -DSDL_LIBRARY="$prefix/lib/libSDL.so")
        ;;
    compat)
        dpkg-query -W libsdl1.2-compat >/dev/null 2>&1 || { echo "sdl12-compat is not installed" >&2; exit 1; }
        version=$(source_of libsdl2 libsdl2-2.0-0)
        prefix=$(built compat "$version")
        sdl=()
        ;;
    *) echo "usage: $0 [--seconds N | --runs N] [classic|compat]..." >&2; exit 2 ;;
    esac
    echo "== the fuzz target against $kind SDL ($prefix)"
    build=$cache/build-$kind
    cmake --preset fuzz -B "$build" "${sdl[@]}" >/dev/null
    cmake --build "$build" --target load_picture_fuzz -j"$(nproc)" >/dev/null
    corpus=$cache/corpus-$kind
    mkdir -p "$corpus"
    # sdl12-compat loads SDL 2 by its own search, which LD_LIBRARY_PATH leads.
    (cd "$cache" && LD_LIBRARY_PATH="$prefix/lib" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$tree/tests/fuzz/sdl.ubsan.supp" \
        "$build/tests/fuzz/load_picture_fuzz" "${limit[@]}" -close_fd_mask=2 -rss_limit_mb=2048 \
        -malloc_limit_mb=512 -artifact_prefix="$cache/crash-$kind-" -print_final_stats=1 \
        "$corpus" "$tree/tests/fuzz/seeds")
done
