#!/bin/sh
# SPDX-License-Identifier: Zlib
# makensis making 64-bit installers, for CPack (CPACK_NSIS_EXECUTABLE): CPack
# cannot hand makensis a script command that holds a space.
exec makensis "-XTarget amd64-unicode" "$@"
