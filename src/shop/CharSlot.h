// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One entry of the character shop's list: the character's model, name,
// equip mark and the icon of its buff while the buff runs. A slot the player
// may not see yet is named "Hide" and shows "???" over a black model.

#include <cstdint>
#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

class CharSlot : public data::MyClass {
  public:
    static constexpr const char* kHidden = "Hide";

    std::string _CharCode;
    std::int32_t _Index = 0;
    platform::ObjectRef _Pos;                            // "Pos"
    platform::ComponentRef<platform::Label> _NameLabel;  // "Name"
    platform::ObjectRef _Obj;
    platform::ObjectRef _EquipIcon;    // "Equip"
    platform::ObjectRef _BuffIconPos;  // "BuffIcon"

    void Awake() override;
    void SetSlot(const std::string& charCode, std::int32_t index, bool hidden);

  private:
    void ShowBuff();
};

}  // namespace dravel::shop
