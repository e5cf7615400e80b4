# SPDX-License-Identifier: Zlib
# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers:
#   cmake -DCMAKE_TOOLCHAIN_FILE=mingw-w64.cmake ...
# Libraries and CMake packages are found under the folders listed in
# CMAKE_FIND_ROOT_PATH (give yours with -DCMAKE_FIND_ROOT_PATH=...), under the
# folder this file is in (the engine kit keeps its engine and SDL there), and
# under mingw-w64's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_host x86_64-w64-mingw32)

# win32 threads need no DLL of their own; GoogleTest needs std::mutex, which
# only the posix thread model has.
set(KORVANE_MINGW_THREADS win32 CACHE STRING "mingw-w64 thread model: win32 or posix")
set(CMAKE_C_COMPILER ${mingw_host}-gcc-${KORVANE_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${mingw_host}-g++-${KORVANE_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${mingw_host}-windres)

# Appended, not set: the folders given on the command line stay searched.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR} /usr/${mingw_host})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into the program, so it needs no DLL of the
# compiler's beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
