// SPDX-License-Identifier: Zlib
#include "portable.h"

#include <gtest/gtest.h>

#include <cstdlib>

// SDL's dummy drivers: real SDL, no display or sound device needed. A driver
// already chosen in the environment is kept.
int main(int argc, char** argv) {
    SetEnv("SDL_VIDEODRIVER", "dummy", false);
    SetEnv("SDL_AUDIODRIVER", "dummy", false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
