// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The hub's crystal panel: the player's money and crystals and the crystal
// exchange rate, shown once (the hub rebuilds the panel after a trade), and
// the Buy and Sell buttons that open the crystal exchange at that rate.

#include "data/MyClass.h"

namespace dravel::market {

class CrystalInfo : public data::MyClass {
  public:
    void Start() override;
    void TouchBtn(const platform::GameObject& sender);
};

}  // namespace dravel::market
