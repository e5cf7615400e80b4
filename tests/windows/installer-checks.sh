# SPDX-License-Identifier: Zlib
# shellcheck shell=bash disable=SC2154 # session_dir and WINEPREFIX: the Wine session's
# The checks on the installer and the uninstaller in a Wine session
# (wine-session.sh): what they list, and that nothing is left behind.
# Sourced by wine-check.sh.

drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Korvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane'

# Files and registry keys, outside the temporary folders, before installing
# and after uninstalling.
files() { (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | sort); }
keys_naming_us() { grep -ih '^\[.*korvane' "$WINEPREFIX"/*.reg || true; }

# installs_silently SETUP ZIP_FOLDER: setup.exe /S installs the files of the
# zip's folder and the uninstaller, listed with the installed programs.
installs_silently() {
    wine_settles
    files >"$session_dir/files-before"
    timeout 120 wine "$1" /S
    wine_settles
    [ "$(ls "$installed" | sort)" = "$({ ls "$2" && echo uninstall.exe; } | sort)" ] ||
        { echo "installed:" "$(ls "$installed")" >&2; return 1; }
    timeout 30 wine reg query "$uninstall_key" /v QuietUninstallString | grep -qF 'Korvane\uninstall.exe" /S' ||
        { echo "no uninstaller in the list of installed programs" >&2; return 1; }
    [ -n "$(keys_naming_us)" ] || { echo "the registry files do not show the installer's key" >&2; return 1; }
    echo "installed in C:\\Program Files\\Korvane, listed with its uninstaller"
}

# uninstalls_silently: uninstall.exe /S leaves no file or registry key behind.
uninstalls_silently() {
    timeout 60 wine "C:\\Program Files\\Korvane\\uninstall.exe" /S
    # It copies itself to a temporary folder and goes on from there.
    wine_settles
    files >"$session_dir/files-after"
    diff "$session_dir/files-before" "$session_dir/files-after" ||
        { echo "the uninstaller left these files behind (>) or took these away (<)" >&2; return 1; }
    [ -z "$(keys_naming_us)" ] || { echo "registry keys left behind:" "$(keys_naming_us)" >&2; return 1; }
    if timeout 30 wine reg query "$uninstall_key" >/dev/null 2>&1; then
        echo "the uninstaller is still listed" >&2
        return 1
    fi
    echo "uninstalled: no file or registry key left"
}
