#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the program's Debian package from DEBS_DIR on this machine with
# apt-get, runs the installed command under Xvfb until its window shows the
# intro, ends it with ESCAPE, and removes the package and whatever it brought.
# Runs only under CI or with KORVANE_PACKAGE_INSTALL=1: it changes the machine.
# usage: install.sh DEBS_DIR
set -euo pipefail
if [ -z "${CI:-}" ] && [ "${KORVANE_PACKAGE_INSTALL:-}" != 1 ]; then
    echo "skipped: installs on this machine only under CI or with KORVANE_PACKAGE_INSTALL=1"
    exit 77
fi
source "$(dirname "$0")/../../tools/lib/apt.sh"
if [ ${#as_root[@]} -gt 0 ]; then
    sudo -n true 2>/dev/null || { echo "skipped: installing a package needs root or sudo"; exit 77; }
    as_root=(sudo -n)
fi
if is_installed korvane; then
    echo "skipped: a korvane package is installed already, and this test would remove it"
    exit 77
fi
deb=$(readlink -f "$(ls "$1"/korvane_*.deb)") # apt-get takes a path, not a name
export KORVANE=/usr/games/korvane PICTURES=/
# shellcheck source=tests/lib/xsession.sh
source "$(dirname "$0")/../../tests/lib/xsession.sh"

installed() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort; }
installed >"$session_dir/before"
# The packages that came with korvane: those installed now and not before,
# taken at once after installing, so that none another apt run installs
# meanwhile is counted in (or, on a failed install, what it left).
added() { cat "$session_dir/added" 2>/dev/null || installed | comm -13 "$session_dir/before" -; }
# Removes korvane and the packages that came with it, none that were there before.
remove_packages() {
    local added
    added=$(added)
    # shellcheck disable=SC2086 # one package name a word
    [ -z "$added" ] || apt_get remove -y -qq $added >/dev/null
    end_session
}
trap remove_packages EXIT
apt_get install -y -qq "$deb" >/dev/null
installed | comm -13 "$session_dir/before" - >"$session_dir/added"

start_xvfb
start_korvane
shows /usr/share/games/korvane/intro.bmp
press Escape
exits_with 0
echo "install: installed, ran and removed $(basename "$deb")"
