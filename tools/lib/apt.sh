# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# Debian's package tools as the set-up, the checks and the package tests use
# them. Sourced.

# is_installed PACKAGE: dpkg has the package installed.
is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# The prefix that makes a command run as root: none for root, else sudo.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# apt_get ARG...: apt-get as root, without questions, waiting for another apt
# run (a parallel build, say) instead of failing on its lock.
apt_get() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@"; }
