// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coin market's pages, "/market/<coin>-<currency>" for btc, eth, etc and xrp in
// krw, jpy and usd, priced by the market simulation. A page opens with a ticker of the
// market index; the coin's own price follows the second `<div class="price">` and its
// day's change the second `<span class="pct">`; a list of the other coins follows.

#include <string>

#include "services/HttpRouter.h"
#include "services/MarketSimulation.h"
#include "services/WallClock.h"

namespace dravel::services {

class MarketPages {
  public:
    MarketPages(const MarketSimulation& market, WallClock clock);

    void Register(HttpRouter& router);
    std::string Page(Coin coin, Currency currency, MarketSimulation::TimePoint time) const;

    // The price as the page prints it: whole units in won and yen from 100 up, cents in
    // dollars, more decimals for small prices.
    static std::string PriceText(double price, Currency currency);

  private:
    static std::string PriceBlock(const Quote& quote, Currency currency);

    const MarketSimulation& market_;
    WallClock clock_;
};

}  // namespace dravel::services
