// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The exchange-rate page "/krw/": the US dollar quoted in won by the market simulation.
// The won amount follows the first "<p><b>= </b></p>", inside the next "<p><b>" and
// ending in " KRW</b></p>"; the reverse quote, later on the page, repeats the markers.

#include <string>

#include "services/HttpRouter.h"
#include "services/MarketSimulation.h"
#include "services/WallClock.h"

namespace dravel::services {

class ExchangeRatePage {
  public:
    ExchangeRatePage(const MarketSimulation& market, WallClock clock);

    void Register(HttpRouter& router);
    std::string Page(MarketSimulation::TimePoint time) const;

  private:
    const MarketSimulation& market_;
    WallClock clock_;
};

}  // namespace dravel::services
