#!/usr/bin/env bash
# Installs the Debian packages that running (run), the headless tour (tour),
# testing (test), benchmarking (bench) or the browser build and its test (web)
# needs, and only those that are missing; does nothing when all are there.
set -euo pipefail

run_packages=(cmake make g++ pkg-config libsdl1.2-compat-dev)
tour_packages=("${run_packages[@]}" xvfb xdotool imagemagick)
bench_packages=("${run_packages[@]}" libbenchmark-dev xvfb gnuplot-nox)
web_packages=(emscripten chromium nodejs python3 imagemagick)
command -v npm >/dev/null || web_packages+=(npm) # some nodejs builds carry their own
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev clang-format xvfb xdotool imagemagick libx11-dev x11-utils valgrind strace dpkg-dev git jq doxygen)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
tour) wanted=("${tour_packages[@]}") ;;
bench) wanted=("${bench_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
*)
    echo "usage: $0 run|tour|test|bench|web" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Wait for another apt run (a parallel build, say) instead of failing on its lock.
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -qq
# Chromium's recommends would pull upgrades of libraries the machine has.
options=()
[ "$1" = web ] && options=(--no-install-recommends)
"${apt[@]}" install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
