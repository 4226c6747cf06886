// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The exchange-rate page that quotes the US dollar in won, and the crystal
// exchange rate made from it: the won amount rounded to one decimal (halves
// to even) times 5.5 money per crystal.

#include <optional>
#include <string_view>

namespace dravel::market {

class ExchangeRatePage {
  public:
    // Below the page's base URL.
    static constexpr std::string_view kPath = "krw/";

    // The won value of one dollar as printed on the page; absent when the
    // markers are missing or the text between them is not a positive number
    // that gives a finite crystal price.
    static std::optional<float> WonPerDollar(std::string_view page);
    // Money per crystal for a won amount: 1,083.45 gives 5,958.7.
    static float CrystalRate(float wonPerDollar);
};

}  // namespace dravel::market
