#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds what the Windows build needs and Debian does not ship for mingw, and
# prints the folder it is installed in:
#   sdl         SDL 1.2 from Debian's own source package (libsdl1.2), with all
#               of Debian's patches, as SDL.dll, libSDLmain.a and its headers;
#   googletest  GoogleTest from /usr/src/googletest, for the unit tests.
# Each is kept in /var/cache/korvane/windows/ (or KORVANE_WINDOWS_CACHE),
# keyed by its version, the compiler's and the flags, so the next run only
# looks. The source package comes from the Debian mirrors this machine's apt
# already reads, through a private apt configuration in a temporary folder:
# the machine's apt sources are read, never changed.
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

# sdl's flags: SDL's entry code must leave standard output and error alone.
# Classic SDL otherwise sends them to stdout.txt and stderr.txt beside the
# program, a folder a user cannot write to once it is installed, and the
# program's one line about a refused picture would be lost.
sdl_configure=(--host=$host --enable-shared --disable-static --disable-stdio-redirect)

# private_apt apt-get|apt-cache ARG...: with a private configuration: the
# machine's own Debian sources as deb-src entries, and lists and caches of its own.
private_apt() {
    local apt=$work/apt
    if [ ! -d "$apt" ]; then
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
        python3 "$here/../../tools/lib/debian_sources.py" deb-src "$apt/sources.list.d"
        touch "$apt/sources.list"
    fi
    local tool=$1
    shift
    "$tool" -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts="$apt/sources.list.d" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 \
        -o APT::Sandbox::User=root "$@"
}

build_sdl() {
    private_apt apt-get -qq update >/dev/null
    local version compiler key prefix
    version=$(private_apt apt-cache showsrc libsdl1.2 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    [ -n "$version" ] || { echo "this machine's apt sources do not serve libsdl1.2's source" >&2; exit 1; }
    compiler=$($host-gcc -dumpfullversion)-$($host-gcc -dumpmachine)
    key=$(printf '%s\n' "$version" "$compiler" "${sdl_configure[*]}" | sha256sum | cut -c1-12)
    prefix=$cache/sdl-$version-$key
    if [ ! -e "$prefix/built" ]; then
        echo "building SDL $version for Windows from Debian's source package (once; kept in $prefix)" >&2
        (
            cd "$work"
            private_apt apt-get -qq source --download-only "libsdl1.2=$version" >/dev/null
            dpkg-source -x --no-check libsdl1.2_*.dsc src >/dev/null
            cd src
            ./configure "${sdl_configure[@]}" --prefix="$prefix" >configure.log 2>&1 ||
                { tail -n 20 configure.log; exit 1; }
            make -j"$(nproc)" >make.log 2>&1 || { tail -n 20 make.log; exit 1; }
            make install DESTDIR="$work/stage" >/dev/null
            rm -rf "$prefix.new"
            mv "$work/stage$prefix" "$prefix.new"
            $host-strip --strip-unneeded "$prefix.new/bin/SDL.dll"
            # Where the DLL comes from, for its licence's sake.
            mkdir -p "$prefix.new/share/doc/sdl"
            cp COPYING "$prefix.new/share/doc/sdl/COPYING"
            {
                echo "SDL.dll is SDL $version, built from Debian's source package libsdl1.2,"
                echo "version $version, with all of Debian's patches applied (debian/patches/series),"
                echo "by $($host-gcc --version | head -n 1) for $host, configured with:"
                echo "    ${sdl_configure[*]}"
                echo "Source: \`apt-get source libsdl1.2=$version\` on Debian; these are its files:"
                (cd .. && sha256sum libsdl1.2_*) | sed 's/^/    /'
            } >"$prefix.new/share/doc/sdl/SOURCE.txt"
        ) >&2
        touch "$prefix.new/built"
        rm -rf "$prefix"
        mv "$prefix.new" "$prefix"
        # Earlier builds of other versions or flags are of no more use.
        find "$cache" -maxdepth 1 -name 'sdl-*' ! -name "$(basename "$prefix")" -exec rm -rf {} +
    fi
    echo "$prefix"
}

build_googletest() {
    local version compiler key prefix
    version=$(dpkg-query -W -f='${Version}' googletest)
    compiler=$($host-g++-posix -dumpfullversion)-posix
    key=$(printf '%s\n' "$version" "$compiler" "$(sha256sum "$toolchain")" | sha256sum | cut -c1-12)
    prefix=$cache/googletest-$version-$key
    if [ ! -e "$prefix/built" ]; then
        echo "building GoogleTest $version for Windows (once; kept in $prefix)" >&2
        rm -rf "$prefix"
        {
            cmake -S /usr/src/googletest -B "$work/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
                -DKORVANE_MINGW_THREADS=posix -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
                -DCMAKE_INSTALL_PREFIX="$prefix"
            cmake --build "$work/googletest" -j"$(nproc)"
            cmake --install "$work/googletest"
        } >"$work/googletest.log" 2>&1 || { tail -n 20 "$work/googletest.log" >&2; exit 1; }
        touch "$prefix/built"
        find "$cache" -maxdepth 1 -name 'googletest-*' ! -name "$(basename "$prefix")" -exec rm -rf {} +
    fi
    echo "$prefix"
}

case ${1:-} in
sdl) build_sdl ;;
googletest) build_googletest ;;
*)
    echo "usage: $0 sdl|googletest" >&2
    exit 2
    ;;
esac
