// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coin price board "UI/CoinPriceBoard": one CoinPrice entry per coin
// (BTC, ETH, ETC, XRP, top to bottom) with its change, arrows and move
// pop-up, driven by a ConnectToServer on the board's root with the refresh
// countdown. The field places it on its screen.

namespace dravel::platform {
class Templates;
}

namespace dravel::market {

void RegisterMarketTemplates(platform::Templates& templates);

}  // namespace dravel::market
