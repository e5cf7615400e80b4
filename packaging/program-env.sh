# SPDX-License-Identifier: Zlib
# The environment the program starts in, read by ./run and copied into the
# installed korvane command when it is made. A choice the user made stays.
# POSIX sh: the installed command runs under /bin/sh.

# The program plays no sound: spare SDL's sound start-up (and its device scan).
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# On X11, SDL's software renderer draws this window for less CPU, memory and
# start-up time than its default one; on Wayland the default one costs less
# CPU, so there SDL chooses (docs/performance.md). The program takes X11 when
# DISPLAY is set, unless told otherwise.
if [ -z "${SDL_RENDER_DRIVER:-}" ] &&
    { [ "${SDL_VIDEODRIVER:-}" = x11 ] || { [ -z "${SDL_VIDEODRIVER:-}" ] && [ -n "${DISPLAY:-}" ]; }; }; then
    export SDL_RENDER_DRIVER=software
fi
