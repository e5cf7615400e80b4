# SPDX-License-Identifier: Zlib
# shellcheck shell=sh
# The environment the program starts in, copied into both of its launchers
# when they are made: the one ./run starts in the build folder and the
# installed korvane command. A choice the user made stays.
# POSIX sh: the launchers run under /bin/sh.

# The program plays no sound: spare SDL's sound start-up (and its device scan).
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# On X11, SDL's software renderer drawing into the window's own framebuffer
# costs a fraction of the CPU, memory and start-up time of SDL's default. The
# renderer alone is not enough: SDL would still back the framebuffer with an
# accelerated renderer (OpenGL, drawn on the CPU by Mesa where there is no
# GPU). The program takes X11 when DISPLAY is set, unless told otherwise.
if [ "${SDL_VIDEODRIVER:-}" = x11 ] || { [ -z "${SDL_VIDEODRIVER:-}" ] && [ -n "${DISPLAY:-}" ]; }; then
    export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
    export SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION:-0}"
fi
