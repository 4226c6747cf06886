// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The coin market and exchange-rate pages come from outside servers: any page
// yields a price, a change and a rate, or nothing, and a rate it yields
// gives a finite crystal price.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "market/CoinPrice.h"
#include "market/ExchangeRatePage.h"
#include "market/MarketPage.h"
#include "platform/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (dravel::platform::Log::SetQuiet(true), true);
    (void)quiet;
    using namespace dravel::market;
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    if (const auto price = CoinPrice::GetPrice(page)) CoinPrice::FormatPrice(*price);
    MarketPage::ChangeText(page);
    if (const auto won = ExchangeRatePage::WonPerDollar(page)) {
        if (!std::isfinite(ExchangeRatePage::CrystalRate(*won))) std::abort();
    }
    return 0;
}
