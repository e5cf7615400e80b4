# SPDX-License-Identifier: Zlib
# The toolchain of the windows and windows-tests presets: mingw-w64.cmake,
# searching also the folders where packaging/windows/deps.sh keeps SDL 1.2
# and GoogleTest built for Windows (KORVANE_WINDOWS_CACHE, as for deps.sh;
# /var/cache/korvane/windows by default). Configure names what is missing.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
if(DEFINED ENV{KORVANE_WINDOWS_CACHE})
    set(korvane_windows_cache $ENV{KORVANE_WINDOWS_CACHE})
else()
    set(korvane_windows_cache /var/cache/korvane/windows)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${korvane_windows_cache}/sdl ${korvane_windows_cache}/googletest)
