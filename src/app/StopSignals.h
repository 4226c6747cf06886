// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Turns TERM, INT and HUP into a request to quit: the frame loop then ends the
// game as a closed window does, and the profile is saved, in every mode.

namespace dravel::app {

class StopSignals {
  public:
    // Installs the handlers. Called before the window opens, whose library
    // then keeps them instead of installing its own.
    static void Install();
    // The last stop signal received; 0 while none has come.
    static int Received();
};

}  // namespace dravel::app
