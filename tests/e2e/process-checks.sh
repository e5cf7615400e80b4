# SPDX-License-Identifier: Zlib
# shellcheck shell=bash disable=SC2154 # session_dir, korvane_pid, tuned_environment: the session's; intro, program: e2e.sh's
# The end-to-end checks on what the running program touches and maps, seen
# from outside it (strace, /proc). Sourced by e2e.sh, whose session runs it.

# Outside the system's folders, a whole run opens only its two pictures,
# writes nothing and opens no network socket. The libraries under SDL
# (sound, input) keep per-user state in the home and runtime folders, so
# both are fresh here and left out of the count.
touches_only_its_pictures() {
    local trace system opened writes network
    export HOME=$session_dir/home XDG_RUNTIME_DIR=$session_dir/runtime
    mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
    trace=$session_dir/trace
    # shellcheck disable=SC2034 # read by start_korvane
    RUN_UNDER="strace -f -qq -o $trace -e trace=open,openat,creat,socket,mkdir,mkdirat,unlink,unlinkat,rename,renameat,renameat2,truncate"
    run_through_both_screens
    system='^(/usr/|/lib|/etc/|/proc/|/sys/|/dev/|/run/|/var/(lib|run|cache)/|/tmp/\.X11-unix/)'
    opened=$(grep -oE '(open|openat|creat)\([^"]*"[^"]*"' "$trace" | sed -E 's/.*"([^"]*)"$/\1/' |
        grep -vE "$system" | grep -vxF "$KORVANE" | grep -vF -e "$HOME/" -e "$XDG_RUNTIME_DIR/" |
        sort -u | tr '\n' ' ')
    [ "$opened" = "intro.bmp menu.bmp " ] || { echo "opened: $opened" >&2; exit 1; }
    writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir|unlink|rename|truncate' "$trace" |
        grep -v ' = -1 ' | grep -vE '"/dev/' | grep -vF -e "\"$HOME/" -e "\"$XDG_RUNTIME_DIR/" || true)
    [ -z "$writes" ] || { echo "wrote: $writes" >&2; exit 1; }
    network=$(grep -E 'socket\(AF_INET6?,' "$trace" || true)
    [ -z "$network" ] || { echo "network: $network" >&2; exit 1; }
}

# The OpenGL libraries, and the LLVM that Mesa draws with on a CPU, in the
# running program's memory, as tests/helpers/gl_libraries.h judges them.
gl_libraries() { "${MAPPED_GL_LIBRARIES:?the tool that lists them, which CMake hands the tests}" "$korvane_pid"; }
threads() { awk '/^Threads:/ { print $2 }' "/proc/$korvane_pid/status"; }

# Started as users start it, or bare as any game on the engine, the program
# draws in software into the window's own framebuffer: no OpenGL library (nor
# the LLVM that Mesa draws with on a CPU) in its memory, and as many threads as
# in the benchmarks' tuned environment.
users_configuration() {
    local mapped users_threads tuned_threads
    start_xvfb
    start_korvane
    shows "$intro"
    mapped=$(gl_libraries)
    users_threads=$(threads)
    press Escape
    exits_with 0
    [ -z "$mapped" ] || { echo "started by its launcher, the program maps:" $mapped >&2; exit 1; }

    KORVANE=$program RUN_UNDER="env ${tuned_environment[*]}" start_korvane
    shows "$intro"
    tuned_threads=$(threads)
    press Escape
    exits_with 0
    [ "$users_threads" = "$tuned_threads" ] ||
        { echo "$users_threads threads, in the tuned environment $tuned_threads" >&2; exit 1; }

    # Started bare, with no launcher and no SDL setting, a game on the engine
    # maps no OpenGL either: the engine makes the launcher's X11 choice itself.
    KORVANE=$program start_korvane
    shows "$intro"
    mapped=$(gl_libraries)
    press Escape
    exits_with 0
    [ -z "$mapped" ] || { echo "started bare, the program maps:" $mapped >&2; exit 1; }

    # A user's own choice stays: where SDL 1.2 runs on SDL2, asking for its
    # OpenGL renderer maps OpenGL, which the looks above would have seen.
    KORVANE=$program RUN_UNDER="env SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1" start_korvane
    shows "$intro"
    if grep -q '/libSDL2' "/proc/$korvane_pid/maps"; then
        [ -n "$(gl_libraries)" ] || { echo "SDL's OpenGL renderer, asked for, mapped no OpenGL library" >&2; exit 1; }
    fi
    press Escape
    exits_with 0
    echo "users-configuration: no OpenGL library, by the launcher or bare, $users_threads threads as tuned"
}
