// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One coin's row on the player-info screen, refreshed every half second: the
// coin's icon and name, the holding, its value, and a bar with the coin's
// share of all coin wealth.

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/ProgressBar.h"
#include "ui/ValueLabel.h"

namespace dravel::market {

class CoinInfoSlot : public data::MyClass {
  public:
    data::MyCoinType _CoinType = data::MyCoinType::BTC;
    platform::ObjectRef _Icon;                                // "Icon"
    platform::ComponentRef<platform::Label> _Title;           // "Title"
    platform::ComponentRef<platform::ProgressBar> _Progress;  // "Progress"
    double _AllCoinPrice = 0.0;
    double _MyCoinPrice = 0.0;
    double _MyCoinCount = 0.0;

    void Awake() override;
    void SetCoinInfoSlot(data::MyCoinType coinType);

    platform::Routine Refresh();

  private:
    ui::ValueLabel _Count;  // "Count"
    ui::ValueLabel _Price;  // "Price"
};

}  // namespace dravel::market
