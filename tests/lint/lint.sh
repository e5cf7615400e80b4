#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Checks on the files git tracks in SOURCE_DIR, as they are in the working tree:
#   format      C++ as clang-format (the tree's .clang-format) writes it;
#   licence     an SPDX-License-Identifier line in the first three lines of
#               every source, build and script file;
#   shell       every shell script, by shellcheck at the warning level
#               (.shellcheckrc).
# Each skips (77), saying why, where its tool or git is missing.
# usage: lint.sh format|licence|shell SOURCE_DIR
set -euo pipefail
check=${1:?usage: lint.sh format|licence|shell SOURCE_DIR}
cd "${2:?usage: lint.sh format|licence|shell SOURCE_DIR}"

needs() {
    command -v "$1" >/dev/null || { echo "skipped: $1 is not installed (tools/setup/install-deps.sh test)"; exit 77; }
}
needs git
git rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: $PWD is no git checkout"; exit 77; }

# Tracked files that are still there (a deletion not yet committed is not checked).
tracked() { git ls-files -z -- "$@" | xargs -0 -r ls -d 2>/dev/null || true; }

# Shell scripts: by their name, or by their first line.
shell_files() {
    tracked '*.sh' '*.sh.in'
    tracked | while read -r file; do
        case ${file##*/} in
        *.*) ;;
        *) head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && echo "$file" ;;
        esac
    done
}

case $check in
format)
    needs clang-format
    mapfile -t files < <(tracked '*.cpp' '*.h')
    clang-format --dry-run --Werror "${files[@]}"
    echo "format: ${#files[@]} files as clang-format $(clang-format --version | grep -oE '[0-9]+\.[0-9.]+' | head -1) writes them"
    ;;
licence)
    mapfile -t files < <(tracked '*.cpp' '*.h' '*.js' '*.py' '*.in' '*.cmake' '*CMakeLists.txt'; shell_files)
    unmarked=()
    for file in "${files[@]}"; do
        head -n 3 "$file" | grep -q 'SPDX-License-Identifier: Zlib' || unmarked+=("$file")
    done
    if [ ${#unmarked[@]} -gt 0 ]; then
        echo "these files lack an SPDX-License-Identifier line in their first three lines:" >&2
        printf '  %s\n' "${unmarked[@]}" >&2
        exit 1
    fi
    echo "licence: ${#files[@]} files marked"
    ;;
shell)
    needs shellcheck
    mapfile -t files < <(shell_files | sort -u)
    shellcheck -S warning "${files[@]}"
    echo "shellcheck: ${#files[@]} shell files clean at the warning level"
    ;;
*)
    echo "usage: lint.sh format|licence|shell SOURCE_DIR" >&2
    exit 2
    ;;
esac
