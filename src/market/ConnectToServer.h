// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Learns what the market needs from outside when the field scene starts: the
// server day (a new day resets the player's daily data), the crystal exchange
// rate from the dollar's won value, and a refresh of the coin price board
// every 15 seconds with a countdown label.

#include <cstdint>
#include <vector>

#include "market/CoinPrice.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"

namespace dravel::market {

class ConnectToServer : public platform::Component {
  public:
    // Seconds to the next price refresh, two digits.
    platform::ComponentRef<platform::Label> _LateTimeLabel;
    // Refreshed in this order.
    std::vector<platform::ComponentRef<CoinPrice>> _CoinPriceList;
    std::int32_t _MaxTime = 15;
    std::int32_t _CurrentTime = 0;

    // Starts GetToDay, GetExchangeRate and ReloadLoop, each on its own.
    void Start() override;
    void ReloadAllCoinPrice();

    platform::Routine GetToDay();
    platform::Routine GetExchangeRate();
    platform::Routine ReloadLoop();

  private:
    void ShowLateTime();
};

}  // namespace dravel::market
