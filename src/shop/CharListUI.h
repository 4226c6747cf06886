// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The character shop: a list of the table's characters centred one at a
// time (the owned ones, the next one for sale, the rest hidden), the speeds
// of the centred one, buying it or making it the current character, and a
// re-roll of every owned character's buff for a price per character. The
// profile is saved when the screen closes.

#include <cstdint>
#include <optional>
#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::shop {

class CharListUI : public data::MyClass {
  public:
    static constexpr const char* kPath = "UI/ShopUI/CharListUI";

    platform::ComponentRef<platform::Label> _MiningSpeedLabel;         // "UI/MiningSpeed"
    platform::ComponentRef<platform::ProgressBar> _MiningProgress;     // "UI/MiningSpeedProgress"
    platform::ComponentRef<platform::Label> _MoveSpeedLabel;           // "UI/MoveSpeed"
    platform::ComponentRef<platform::ProgressBar> _MoveSpeedProgress;  // "UI/MoveSpeedProgress"
    std::int32_t _BuyCost = 0;
    platform::ComponentRef<platform::Label> _BuyCostLabel;  // "UI/Buy/Cost"
    platform::ObjectRef _BuyUI;                             // "UI/Buy"
    platform::ObjectRef _EquipUI;                           // "UI/Equip"
    platform::ObjectRef _NoUI;                              // "UI/NO"
    platform::ObjectRef _CharList;                          // "TopUI/Panel/List"
    std::string _CenterCharCode;
    platform::ComponentRef<platform::Label> _BuffResetCostLabel;  // "TopUI/Buff/Cost"
    std::int32_t _BuffResetCost = 0;
    std::int32_t _CharListCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Closing saves the profile.
    void OnDestroy() override;

    static std::int32_t GetCharListCount();
    void TouchBuy();
    void TouchEquip();
    void TouchBuffResetBtn();
    void TouchClose();

    // How often the panels were refreshed: once per change of the centred slot.
    int Refreshes() const { return _Refreshes; }

  private:
    std::optional<std::size_t> Centered() const;
    void BuildList();
    void ShowPanels();

    int _Refreshes = 0;
    // The slot the panels show; none before the first rests in the middle.
    std::optional<std::size_t> _Shown;
};

}  // namespace dravel::shop
