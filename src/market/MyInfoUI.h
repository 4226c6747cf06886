// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The player-info screen: total wealth (refreshed every half second), money,
// crystals and today's margin (shown once), and one row per coin with the
// coin's share of the coin wealth.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "ui/ValueLabel.h"

namespace dravel::market {

class MyInfoUI : public data::MyClass {
  public:
    platform::ComponentRef<platform::Grid> _CoinList;     // "UI/CoinList/CoinPanel/Grid"
    platform::ComponentRef<platform::Label> _Money;       // "UI/Money/Value"
    platform::ComponentRef<platform::Label> _Cash;        // "UI/Crystal/Value"
    platform::ComponentRef<platform::Label> _TodayMagin;  // "UI/TodayMargin/Value"

    void Awake() override;
    void Start() override;

    platform::Routine Refresh();

  private:
    ui::ValueLabel _TotalMoney;  // "UI/TotalMoney/Value"
};

}  // namespace dravel::market
