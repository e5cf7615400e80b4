# SPDX-License-Identifier: Zlib
# shellcheck shell=bash disable=SC2154 # host, here and work are deps.sh's
# SDL 1.2 for Windows, built from Debian's source package libsdl1.2 with all
# of Debian's patches. The source package comes from the Debian mirrors this
# machine's apt already reads, through a private apt configuration in a
# temporary folder: the machine's apt sources are read, never changed.
# Sourced by deps.sh.

# SDL's entry code must leave standard output and error alone. Classic SDL
# otherwise sends them to stdout.txt and stderr.txt beside the program, a
# folder a user cannot write to once it is installed, and the program's one
# line about a refused picture would be lost.
sdl_configure=("--host=$host" --enable-shared --disable-static --disable-stdio-redirect)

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

# sdl_folder: prints where SDL is installed, building it first if needed.
sdl_folder() {
    private_apt apt-get -qq update >/dev/null
    local version
    version=$(private_apt apt-cache showsrc libsdl1.2 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    [ -n "$version" ] || { echo "this machine's apt sources do not serve libsdl1.2's source" >&2; exit 1; }
    cached sdl "$version" "$($host-gcc -dumpfullversion)-$($host-gcc -dumpmachine)" "${sdl_configure[*]}"
}

build_sdl() {
    local version=$1 prefix=$2 stage=$3
    (
        cd "$work" || exit 1
        private_apt apt-get -qq source --download-only "libsdl1.2=$version" >/dev/null
        dpkg-source -x --no-check libsdl1.2_*.dsc src >/dev/null
        cd src || exit 1
        ./configure "${sdl_configure[@]}" --prefix="$prefix" >configure.log 2>&1 ||
            { tail -n 20 configure.log; exit 1; }
        make -j"$(nproc)" >make.log 2>&1 || { tail -n 20 make.log; exit 1; }
        staged_install "$prefix" "$stage" make install >/dev/null
        $host-strip --strip-unneeded "$stage/bin/SDL.dll"
        # Where the DLL comes from, for its licence's sake.
        mkdir -p "$stage/share/doc/sdl"
        cp COPYING "$stage/share/doc/sdl/COPYING"
        {
            echo "SDL.dll is SDL $version, built from Debian's source package libsdl1.2,"
            echo "version $version, with all of Debian's patches applied (debian/patches/series),"
            echo "by $($host-gcc --version | head -n 1) for $host, configured with:"
            echo "    ${sdl_configure[*]}"
            echo "Source: \`apt-get source libsdl1.2=$version\` on Debian; these are its files:"
            (cd .. && sha256sum libsdl1.2_*) | sed 's/^/    /'
        } >"$stage/share/doc/sdl/SOURCE.txt"
    ) >&2
}
