// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the field's later parts plug in: the character brain, the joystick
// controller of the own character and the buff icon. Each hook is called at
// the moment the game needs that part; an empty hook means the part is not in
// the game yet, and the call does nothing.

#include <functional>

namespace dravel::field {

class Player;

struct FieldHooks {
    // Starts the brain of a character that was just placed (its Init).
    static inline std::function<void(Player&)> initBrain;
    // Adds the joystick controller to the own character.
    static inline std::function<void(Player&)> addController;
    // Removes the joystick controller from a character leaving the field.
    static inline std::function<void(Player&)> removeController;
    // Remakes the buff icon for the current character.
    static inline std::function<void()> reloadBuff;

    static void Clear() {
        initBrain = nullptr;
        addController = nullptr;
        removeController = nullptr;
        reloadBuff = nullptr;
    }
};

}  // namespace dravel::field
