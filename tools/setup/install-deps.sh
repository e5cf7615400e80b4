#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the Debian packages that running (run), the headless tour (tour),
# testing (test; check: the unit and end-to-end tests alone), benchmarking
# (bench), packaging (package), the browser build and its test (web), the
# check against classic SDL (classic), the Windows build and its check under
# Wine (windows), or remaking the assets in tools/assets/ (icons, pictures,
# diagrams, the message font) needs, and only those that are missing; does nothing when all are
# there, and never removes a package. With --simulate first, only asks apt whether installing them all
# would remove anything (status 1 if so).
set -euo pipefail
source "$(dirname "$0")/../lib/apt.sh"

simulate=false
if [ "${1:-}" = --simulate ]; then
    simulate=true
    shift
fi

# Either implementation of SDL 1.2 will do: classic SDL (libsdl1.2-dev) or
# sdl12-compat (libsdl1.2-compat-dev). The two conflict, so the one installed
# is kept, and sdl12-compat is installed only when neither is.
sdl_package=libsdl1.2-compat-dev
for candidate in libsdl1.2-dev libsdl1.2-compat-dev; do
    if is_installed "$candidate"; then
        sdl_package=$candidate
        break
    fi
done

run_packages=(cmake make g++ pkg-config "$sdl_package")
tour_packages=("${run_packages[@]}" xvfb xdotool imagemagick)
# The benchmarks: a native SDL2 loop to compare with, an X client that presses
# keys (XTest), the pass breakdown's callgrind and perf, a Wayland compositor
# to measure the renderers there too, and the page generator's python3 and gnuplot.
bench_packages=("${run_packages[@]}" libbenchmark-dev xvfb gnuplot-nox libsdl2-dev libx11-dev libxtst-dev valgrind linux-perf sway python3)
# The unit and end-to-end tests on X11, as tests/classic/classic-sdl-check.sh runs them
# (python3 draws the explanation a window must show for a missing picture).
check_packages=("${tour_packages[@]}" libgtest-dev libx11-dev x11-utils strace python3)
# The Debian packages: the source package is made here (git lists its files),
# and built in a Debian 12 root that debootstrap makes from the mirror
# python3 reads in this machine's apt sources.
package_packages=(dpkg-dev git xz-utils debootstrap python3)
# Everything ./test runs: also the format and shell checks, the benchmarks' smoke tests,
# valgrind, the packages (made as ./package makes them, and checked as Debian
# would: lintian, autopkgtest, a second build compared with diffoscope, the
# desktop entry's and metainfo's validators, man's own warnings), documentation and
# build-consumer tests, the end-to-end tests on Wayland, and the fuzz target's
# smoke run (libFuzzer comes with clang's runtime libraries); python3 for the
# tools they share and the documentation's link check.
test_packages=("${check_packages[@]}" python3 libbenchmark-dev libsdl2-dev libxtst-dev clang-format shellcheck valgrind "${package_packages[@]}" lintian autopkgtest diffoscope-minimal desktop-file-utils appstream man-db file git jq doxygen sway grim wtype clang libclang-rt-14-dev)
# What tests/classic/classic-sdl-check.sh needs here, to make its Debian 12
# root from the mirror its python3 reads in this machine's apt sources.
classic_packages=(debootstrap python3)
# Windows: Debian's mingw-w64 cross compilers (the -posix ones have the
# std::mutex GoogleTest needs), SDL 1.2's Debian source package unpacked with
# dpkg-source, NSIS for the installer, and Wine under Xvfb with a window
# manager (without one, SDL_Quit takes seconds under Wine); python3 reads
# this machine's apt sources for the source package.
windows_packages=(cmake make pkg-config python3 dpkg-dev gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 googletest
    nsis zip unzip wine wine64 xvfb openbox xdotool imagemagick libx11-dev g++ procps)
web_packages=(emscripten chromium nodejs python3 imagemagick)
command -v npm >/dev/null || web_packages+=(npm) # some nodejs builds carry their own
# The assets' makers in tools/assets/.
icons_packages=(librsvg2-bin imagemagick)
pictures_packages=(imagemagick fonts-dejavu-core)
diagrams_packages=(graphviz plantuml)
font_packages=(xfonts-base pcf2bdf python3)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
check) wanted=("${check_packages[@]}") ;;
classic) wanted=("${classic_packages[@]}") ;;
tour) wanted=("${tour_packages[@]}") ;;
bench) wanted=("${bench_packages[@]}") ;;
package) wanted=("${package_packages[@]}") ;;
windows) wanted=("${windows_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
icons) wanted=("${icons_packages[@]}") ;;
pictures) wanted=("${pictures_packages[@]}") ;;
diagrams) wanted=("${diagrams_packages[@]}") ;;
font) wanted=("${font_packages[@]}") ;;
*)
    echo "usage: $0 [--simulate] run|tour|check|test|bench|package|web|classic|windows|icons|pictures|diagrams|font" >&2
    exit 2
    ;;
esac

if $simulate; then
    if ! apt-get -s install --no-remove "${wanted[@]}" >/dev/null; then
        echo "installing ${wanted[*]} would remove packages" >&2
        exit 1
    fi
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    is_installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing ${missing[*]}"
apt_get update -qq
# --no-remove: rather fail than take away a package the user has. Chromium's
# recommends would pull upgrades of libraries the machine has.
options=(--no-remove)
[ "$1" = web ] && options+=(--no-install-recommends)
apt_get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
