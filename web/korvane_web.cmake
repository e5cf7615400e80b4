# SPDX-License-Identifier: Zlib
# The browser build, under emscripten's CMake toolchain (the web preset, or a
# game's own configure with -DCMAKE_TOOLCHAIN_FILE=<emscripten>/cmake/Modules/
# Platform/Emscripten.cmake). Included by this tree's CMakeLists.txt in place
# of finding the desktop's SDL, so a game that takes the tree in gets:
#   SDL::SDL                 the browser's SDL 1.2, with the calls and headers
#                            it lacks (sdl_web.cpp, sdl12_*.h) added;
#   korvane_web_page()       which makes a game's executable a page;
#   korvane_web_node_program() which makes a program run under node instead.
# Every emscripten option of the build is here.
set(korvane_web_dir ${CMAKE_CURRENT_LIST_DIR})

# Built at this emscripten's -O3 (its Release default), the program's page
# never shows a picture; at -O2 it does, as the browser test shows.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The browser's SDL declares streams with a later SDL's signatures and leaves
# out SDL_GetKeyState: these headers, before every source, mend both.
add_library(korvane_web_sdl INTERFACE)
target_compile_options(korvane_web_sdl INTERFACE -sUSE_SDL=1
    "SHELL:-include ${korvane_web_dir}/sdl12_rwops.h" "SHELL:-include ${korvane_web_dir}/sdl12_keyboard.h")
target_link_options(korvane_web_sdl INTERFACE -sUSE_SDL=1 -sSTB_IMAGE=1 -sEXIT_RUNTIME=1)
# Linked into each program as objects, so every call it serves takes the place
# of the browser's own, whether or not the program names it.
add_library(korvane_web_layer OBJECT ${korvane_web_dir}/sdl_web.cpp)
target_compile_features(korvane_web_layer PRIVATE cxx_std_17)
# Its BMP loader judges a file and hands the browser its plain form, as the
# program's screens do (korvane_bmp, made in src/).
target_link_libraries(korvane_web_layer PUBLIC korvane_web_sdl PRIVATE korvane_bmp)
add_library(SDL::SDL ALIAS korvane_web_sdl)

# Emscripten's optimiser needs Debian's acorn, which this node does not find alone.
function(korvane_web_link target)
    target_link_libraries(${target} PRIVATE korvane_web_layer)
    set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endfunction()

# korvane_web_page(TARGET [SITE FOLDER] [DATA FOLDER] [TITLE TEXT] [PAGE FILE]
#                  [KEYS TEXT] [TOUCH_KEYS KEY...]):
# TARGET, a game's executable, becomes FOLDER/index.html (site/ in the current
# build folder unless given) with its script and WebAssembly, and the files of
# DATA, the game's working directory, beside them: the page fetches them
# before the game starts. TITLE is the page's title until the game sets its
# caption (TARGET unless given). PAGE is a page of the game's own in place of
# web/shell.html: an HTML file holding a <canvas id="canvas"> and
# {{{ SCRIPT }}} where the script goes, and, if it likes, the status line
# (id "status") and output (id "output"); @page_title@ in it becomes TITLE
# and @page_keys@ KEYS, a line telling players which keys to use. TOUCH_KEYS
# (SPACE, ESCAPE, ENTER, UP, DOWN, LEFT, RIGHT, or a letter) become buttons
# below the canvas on touch screens, pressing those keys.
# The canvas takes the size the game asks of SDL_SetVideoMode, scaled to fit
# the window with square pixels. The game's main loop stays as it is:
# flip_yields.cpp hands the page back to the browser at each SDL_Flip, so
# every pass must flip.
function(korvane_web_page target)
    set(korvane_web_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    cmake_parse_arguments(PARSE_ARGV 1 page "" "SITE;DATA;TITLE;PAGE;KEYS" "TOUCH_KEYS")
    if(NOT page_SITE)
        set(page_SITE ${CMAKE_CURRENT_BINARY_DIR}/site)
    endif()
    if(NOT page_TITLE)
        set(page_TITLE ${target})
    endif()
    if(NOT page_PAGE)
        set(page_PAGE ${korvane_web_dir}/shell.html)
    endif()
    get_filename_component(page_PAGE ${page_PAGE} ABSOLUTE)
    set(shell ${CMAKE_CURRENT_BINARY_DIR}/${target}-page.html)
    set(page_title ${page_TITLE}) # @page_title@ in the page
    set(page_keys "${page_KEYS}") # @page_keys@
    configure_file(${page_PAGE} ${shell} @ONLY)
    set(files "")
    if(page_DATA)
        file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${page_DATA}/*)
    endif()
    set(names "")
    set(copies "")
    foreach(file IN LISTS files)
        get_filename_component(name ${file} NAME)
        list(APPEND names "\"${name}\"")
        add_custom_command(OUTPUT ${page_SITE}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${file} ${page_SITE}/${name} DEPENDS ${file} VERBATIM)
        list(APPEND copies ${page_SITE}/${name})
    endforeach()
    add_custom_target(${target}_working_files ALL DEPENDS ${copies})
    add_dependencies(${target} ${target}_working_files)
    string(REPLACE ";" ", " names "${names}")
    set(working_files ${CMAKE_CURRENT_BINARY_DIR}/${target}-working-files.js)
    set(touch_keys "")
    foreach(key IN LISTS page_TOUCH_KEYS)
        list(APPEND touch_keys "\"${key}\"")
    endforeach()
    string(REPLACE ";" ", " touch_keys "${touch_keys}")
    file(CONFIGURE OUTPUT ${working_files}
        CONTENT "Module.workingFiles = [${names}];\nModule.touchKeys = [${touch_keys}];\n")

    target_sources(${target} PRIVATE ${korvane_web_dir}/flip_yields.cpp)
    korvane_web_link(${target})
    # ASYNCIFY: the game's own main loop gives the page back at each flip.
    # FS: the page can reach the working directory. MINIFY_HTML=0: this
    # emscripten fails minifying an .html output at -O2.
    target_link_options(${target} PRIVATE -sASYNCIFY -sALLOW_MEMORY_GROWTH=1
        -sEXPORTED_RUNTIME_METHODS=FS -sENVIRONMENT=web -sMINIFY_HTML=0
        "SHELL:--shell-file ${shell}"
        "SHELL:--pre-js ${working_files}" "SHELL:--pre-js ${korvane_web_dir}/page.js")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
        RUNTIME_OUTPUT_DIRECTORY ${page_SITE}
        LINK_DEPENDS "${shell};${korvane_web_dir}/page.js;${working_files}")
endfunction()

# korvane_web_node_program(TARGET): TARGET runs under node, as one .js file
# (this emscripten's loader cannot fetch a .wasm file under node).
function(korvane_web_node_program target)
    korvane_web_link(${target})
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
endfunction()
