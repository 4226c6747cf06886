// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coin market page as the price board reads it: where the page lives for
// a coin and a currency, and the two figures cut out of its HTML, the price
// after the second `<div class="price">` and the day's change after the
// second `<span class="pct">`.

#include <optional>
#include <string>
#include <string_view>

#include "data/MyEnums.h"

namespace dravel::market {

class MarketPage {
  public:
    // "market/etc-krw" below the page's base URL.
    static std::string Path(data::MyCoinType coin, data::MyCountryCode countryCode);
    // The price text, "95,123,456.5"; absent without the markers.
    static std::optional<std::string_view> PriceText(std::string_view page);
    // The signed change text, "+2.35%"; absent without the markers.
    static std::optional<std::string_view> ChangeText(std::string_view page);
};

}  // namespace dravel::market
