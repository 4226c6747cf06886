// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One entry of the pickaxe shop's list: the pickaxe's model, name, equip mark
// and enchant count. A slot the player may not see yet is named "Hide" and
// shows "???" over a black model.

#include <optional>
#include <string>

#include "data/MyClass.h"
#include "data/MyPickaxeData.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

class PickaxeSlot : public data::MyClass {
  public:
    static constexpr const char* kHidden = "Hide";

    std::string _PickaxeCode;
    platform::ObjectRef _EquipIcon;                         // "Equip"
    platform::ComponentRef<platform::Label> _NameLabel;     // "Name"
    platform::ComponentRef<platform::Label> _EnchantLabel;  // "Enchant"
    platform::ObjectRef _PickaxeObj;
    // The owned record, when owned.
    std::optional<data::MyPickaxeData> _PickaxeData;

    void Awake() override;
    void SetSlot(const std::string& pickaxeCode, bool hidden);
};

}  // namespace dravel::shop
