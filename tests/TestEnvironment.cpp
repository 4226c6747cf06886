// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// Linked into every test program: SDL runs without a display or a sound
// device, and sanitizer runs ignore leaks inside system libraries.
#include <cstdlib>

#include "app/LeakSuppressions.h"

namespace {

const bool kHeadlessSdl = [] {
    // Kept when the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
