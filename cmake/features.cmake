# SPDX-License-Identifier: Zlib
# The optional parts of our own build: tests, benchmarks, the fuzz target and
# the API docs. Each is ON, OFF or AUTO (the default: built when what it needs
# is found). Asked for with ON, a part that lacks something stops the
# configure and names the Debian package to install. One status line says
# which parts are on, which are off, and why.
include(CheckCXXSourceCompiles)

set(korvane_parts_said "")

# korvane_part(VARIABLE LABEL): decides VARIABLE (ON, OFF or AUTO in the
# cache) from the list `need` of what is missing, one "what (package)" or
# reason an item, and empties it for the next part. It leaves the decision,
# ON or OFF, in a variable of the same name, which the rest of the configure
# reads.
macro(korvane_part variable label)
    set(${variable} AUTO CACHE STRING "Build the ${label}: ON, OFF, or AUTO (when what it needs is found)")
    set_property(CACHE ${variable} PROPERTY STRINGS AUTO ON OFF)
    set(korvane_missing ${need})
    set(need "")
    string(TOUPPER "${${variable}}" korvane_asked)
    if(korvane_asked STREQUAL "OFF" OR NOT korvane_asked)
        set(korvane_said "${label} off (${variable}=OFF)")
        set(${variable} OFF)
    elseif(korvane_missing)
        string(REPLACE ";" ", " korvane_missing "${korvane_missing}")
        if(NOT korvane_asked STREQUAL "AUTO")
            message(FATAL_ERROR "${variable}=${${variable}} asks for the ${label}, which need: ${korvane_missing}")
        endif()
        set(korvane_said "${label} off (missing: ${korvane_missing})")
        set(${variable} OFF)
    else()
        set(korvane_said "${label} on")
        set(${variable} ON)
    endif()
    list(APPEND korvane_parts_said "${korvane_said}")
endmacro()

# korvane_need(VARIABLE WHAT): WHAT is needed unless VARIABLE is true. A
# part's dependencies are only looked for when it is not switched off.
macro(korvane_need variable what)
    if(NOT ${variable})
        list(APPEND need "${what}")
    endif()
endmacro()

set(need "")

if(NOT KORVANE_TESTS STREQUAL "OFF")
    find_package(GTest QUIET)
    if(WIN32)
        korvane_need(GTest_FOUND "GoogleTest for Windows (packaging/windows/deps.sh googletest)")
    else()
        korvane_need(GTest_FOUND "GoogleTest (libgtest-dev)")
    endif()
    # For the end-to-end tests' X client; a Windows build runs those under Wine.
    if(NOT WIN32)
        find_package(X11 QUIET)
        korvane_need(X11_FOUND "X11's headers (libx11-dev)")
    endif()
endif()
korvane_part(KORVANE_TESTS "tests")

if(NOT KORVANE_FUZZ STREQUAL "OFF")
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles([[
        #include <cstddef>
        #include <cstdint>
        extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
    ]] korvane_have_libfuzzer)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_QUIET)
    korvane_need(korvane_have_libfuzzer "clang++ as CXX, with libFuzzer (clang, libclang-rt-14-dev)")
    korvane_need(KORVANE_TESTS "the tests")
    # The fuzz target instruments and sanitizes the whole build: only where
    # asked for, or in a sanitizer build.
    if(NOT KORVANE_FUZZ STREQUAL "ON")
        korvane_need(KORVANE_SANITIZE "KORVANE_SANITIZE=ON")
    endif()
endif()
korvane_part(KORVANE_FUZZ "fuzz target")

if(NOT KORVANE_BENCHMARKS STREQUAL "OFF")
    find_package(benchmark QUIET)
    find_package(SDL2 CONFIG QUIET)
    find_package(X11 QUIET)
    korvane_need(benchmark_FOUND "Google Benchmark (libbenchmark-dev)")
    korvane_need(SDL2_FOUND "SDL2 (libsdl2-dev)")
    korvane_need(X11_FOUND "X11's headers (libx11-dev)")
    korvane_need(X11_XTest_FOUND "XTest (libxtst-dev)")
    # They count allocations by defining malloc, which the sanitizers define too.
    if(KORVANE_SANITIZE OR KORVANE_FUZZ)
        list(APPEND need "a build without the sanitizers")
    endif()
endif()
korvane_part(KORVANE_BENCHMARKS "benchmarks")

if(NOT KORVANE_DOCS STREQUAL "OFF")
    find_package(Doxygen QUIET)
    korvane_need(DOXYGEN_FOUND "Doxygen (doxygen)")
endif()
korvane_part(KORVANE_DOCS "API docs")

string(REPLACE ";" "; " korvane_parts_said "${korvane_parts_said}")
message(STATUS "korvane: ${korvane_parts_said}")
