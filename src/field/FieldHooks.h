// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the field's later parts plug in: the character brain. The hook is
// called at the moment the game needs that part; an empty hook means the part
// is not in the game yet, and the call does nothing.

#include <functional>

namespace dravel::field {

class Player;

struct FieldHooks {
    // Starts the brain of a character that was just placed (its Init).
    static inline std::function<void(Player&)> initBrain;

    static void Clear() { initBrain = nullptr; }
};

}  // namespace dravel::field
