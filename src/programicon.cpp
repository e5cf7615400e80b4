// SPDX-License-Identifier: Zlib
// The program's icon, named to the engine as the program starts, before main,
// so that its window opens with it.
#include "windowicon.h"

#include "programicon.inc"

namespace {
const bool iconNamed = (SetWindowIcon(programIconRGBA, programIconSize, programIconSize), true);
} // namespace
