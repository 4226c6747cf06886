// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The models the shops show: the character template "User/Char_01" made
// under a screen element with everything that would make it act switched off
// (its character behaviour, its brain, its body and collider), dressed as one
// character or holding one pickaxe, and drawn on the UI layer. A model of
// something the player cannot see yet is drawn in black.

#include <string_view>

namespace dravel::platform {
class GameObject;
}

namespace dravel::shop {

class EquipmentPreview {
  public:
    // UI layer of the models.
    static constexpr int kUiLayer = 5;
    // Draw depth of the models' pictures within their screen.
    static constexpr int kModelDepth = 6;
    // World pictures are sized in world units; the screens in UI units.
    static constexpr float kCharacterScale = 110.0f;
    static constexpr float kPickaxeScale = 160.0f;

    // The character `charCode`; nullptr without the template.
    static platform::GameObject* Character(platform::GameObject& parent, std::string_view charCode,
                                           bool hidden);
    // Only the pickaxe `pickaxeCode`, the character's body hidden.
    static platform::GameObject* Pickaxe(platform::GameObject& parent, std::string_view pickaxeCode,
                                         bool hidden);
    // The pickaxe model (the child "Body/PickPos/<code>") of a preview.
    static platform::GameObject* PickaxeModel(platform::GameObject& preview,
                                              std::string_view pickaxeCode);
};

}  // namespace dravel::shop
