// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The player's own character on the field, as the shops change it: the
// equipped pickaxe, or a fresh character for a new current one.

#include <string_view>

namespace dravel::field {
class Player;
}

namespace dravel::shop {

class EquipTarget {
  public:
    // The own character; nullptr while it is not on the field.
    static field::Player* MyUnit();
    static void EquipPickaxe(std::string_view pickaxeCode);
    // Replaces the character on the field with the profile's current one.
    static void ReplaceCharacter();
};

}  // namespace dravel::shop
