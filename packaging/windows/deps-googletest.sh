# SPDX-License-Identifier: Zlib
# shellcheck shell=bash disable=SC2154 # host, toolchain and work are deps.sh's
# GoogleTest for Windows, from Debian's /usr/src/googletest, for the unit
# tests. Sourced by deps.sh.

# googletest_folder: prints where GoogleTest is installed, building it first
# if needed.
googletest_folder() {
    cached googletest "$(dpkg-query -W -f='${Version}' googletest)" \
        "$($host-g++-posix -dumpfullversion)-posix" "$(sha256sum <"$toolchain")"
}

build_googletest() {
    local prefix=$2 stage=$3
    {
        cmake -S /usr/src/googletest -B "$work/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DKORVANE_MINGW_THREADS=posix -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
            -DCMAKE_INSTALL_PREFIX="$prefix" &&
            cmake --build "$work/googletest" -j"$(nproc)" &&
            staged_install "$prefix" "$stage" cmake --install "$work/googletest"
    } >"$work/googletest.log" 2>&1 || { tail -n 20 "$work/googletest.log" >&2; exit 1; }
}
