// SPDX-License-Identifier: Zlib
#ifndef KORVANE_CAPTION_H
#define KORVANE_CAPTION_H

// The program's window caption. The tests and benchmarks that look for its
// window read it from here; CMake reads it too and hands it to the scripts as
// KORVANE_CAPTION.
constexpr const char* korvaneCaption = "Korvane v1.0";

#endif
