# SPDX-License-Identifier: Zlib
# shellcheck shell=sh
# The environment the program starts in, copied into both of its launchers
# when they are made: the one ./run starts in the build folder and the
# installed korvane command. A choice the user made stays. (SDL's settings
# that keep a game off OpenGL on X11 are the engine's own, for every game.)
# POSIX sh: the launchers run under /bin/sh.

# The program plays no sound: spare SDL's sound start-up (and its device scan).
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# On Wayland the window's app id names the desktop entry whose icon the
# compositor shows; SDL would take the program's file name.
export SDL_VIDEO_WAYLAND_WMCLASS="${SDL_VIDEO_WAYLAND_WMCLASS:-invalid.korvane.korvane}"
