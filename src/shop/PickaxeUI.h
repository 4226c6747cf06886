// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The pickaxe shop: a list of the table's pickaxes centred one at a time
// (the owned ones, the next one for sale, the rest hidden), with the panel of
// the centred one: buy it, or equip and enchant it. An enchant may fail; on
// the last step of the lists a failure costs one enchant, which the warning
// says. The profile is saved when the screen closes.

#include <cstdint>
#include <optional>
#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::shop {

class PickaxeUI : public data::MyClass {
  public:
    static constexpr const char* kPath = "UI/ShopUI/PickaxeUI";

    std::int32_t _MaxPickaxeCount = 0;
    platform::ObjectRef _List;  // "TopUI/Panel/List"
    std::string _CenterPickaxeCode;
    platform::ObjectRef _BuyUI;                                 // "UI/Buy"
    platform::ObjectRef _EnchantUI;                             // "UI/Enchant"
    platform::ObjectRef _NoUI;                                  // "UI/NO"
    platform::ComponentRef<platform::Label> _BuyCostLabel;      // "UI/Buy/Cost"
    platform::ComponentRef<platform::Label> _EnchantCostLabel;  // "UI/Enchant/Cost"
    std::int32_t _BuyCost = 0;
    std::int32_t _EnchantCost = 0;
    std::int32_t _Enchant_Probability = 0;
    platform::ComponentRef<platform::Label> _Enchant_Probability_Label;  // "UI/Enchant/Percent"
    platform::ObjectRef _EnchantWarning;                                 // "UI/Enchant/Warning"
    platform::ComponentRef<platform::Label> _DurabilityLabel;            // "UI/Enchant/Durability"
    platform::ComponentRef<platform::ProgressBar> _DurabilityProgress;   // "UI/Enchant/Progress"
    platform::ComponentRef<platform::Label>
        _DurabiliyuDetailLabel;                                     // "UI/Enchant/DurabilityDetail"
    platform::ComponentRef<platform::Label> _MiningPowerLabel;      // "UI/MiningPower"
    platform::ComponentRef<platform::ProgressBar> _MiningProgress;  // "UI/Progress"

    void Awake() override;
    void Start() override;
    void Update() override;
    // Closing saves the profile.
    void OnDestroy() override;

    void TouchBuy();
    void TouchEquip();
    void TouchEnchant();
    void TouchClose();

  private:
    void BuildList();
    void ShowPanels();
    void ShowOwned(const std::string& code);
    void ShowForSale(const std::string& code);
    void ShowMiningPower(float power);
    void ShowDurability(std::int32_t durability, std::int32_t full);
    // Position of the centred slot; none while the list moves.
    std::optional<std::size_t> Centered() const;
    // The centred slot's position when it is an owned pickaxe and the screen stays open.
    std::optional<std::size_t> OwnedCentered() const;
};

}  // namespace dravel::shop
