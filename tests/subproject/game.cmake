# SPDX-License-Identifier: Zlib
# The game of both host projects: tests/consumer/consumer.cpp, held to C++11
# with warnings as errors, installed, and run as the host's one test.
enable_testing()
add_executable(game ${CMAKE_CURRENT_LIST_DIR}/../consumer/consumer.cpp)
target_compile_options(game PRIVATE -Wall -Wextra -Wpedantic -Werror)
target_link_libraries(game PRIVATE korvane::engine)
install(TARGETS game)
# On the drivers that the test running this host chose.
add_test(NAME game COMMAND game)
