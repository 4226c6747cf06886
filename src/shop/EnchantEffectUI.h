// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The enchant result: the pickaxe turns under a drum roll for three seconds,
// then either the failure notice and the shop again, or the success card
// with the new enchant count, which stays until Done reopens the shop.

#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

class EnchantEffectUI : public data::MyClass {
  public:
    static constexpr const char* kPath = "UI/ShopUI/EnchantEffectUI";
    static constexpr double kRollSeconds = 3.0;

    bool _Result = false;
    std::string _PickaxeCode;
    platform::ObjectRef _Pos;                                      // "UI/Pos"
    platform::ObjectRef _SuccessUIPos;                             // "SuccessUI/Item/Pos"
    platform::ComponentRef<platform::Label> _SuccessNameLabel;     // "SuccessUI/Item/Name"
    platform::ComponentRef<platform::Label> _SuccessEnchantLabel;  // "SuccessUI/Item/Enchant"
    platform::ObjectRef _PickaxeObj;

    void Awake() override;
    void SetPickaxeCode(std::string pickaxeCode, bool result);
    void TouchDone();

  private:
    platform::Routine ShowResult();
    void ShowSuccess();
};

}  // namespace dravel::shop
