// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/ExchangeRatePage.h"

#include <cmath>

#include "market/DecimalText.h"
#include "market/PageCut.h"

namespace dravel::market {
namespace {

constexpr float kMoneyPerWon = 5.5f;

}  // namespace

std::optional<float> ExchangeRatePage::WonPerDollar(std::string_view page) {
    const std::optional<std::string_view> quote = PageCut::After(page, "<p><b>= </b></p>");
    if (!quote) return std::nullopt;
    const std::optional<std::string_view> amount =
        PageCut::Between(*quote, "<p><b>", 1, "KRW</b></p>");
    if (!amount) return std::nullopt;
    const std::optional<float> won = DecimalText::ParseFloat(*amount);
    if (!won || !(*won > 0.0f) || !std::isfinite(CrystalRate(*won))) return std::nullopt;
    return won;
}

float ExchangeRatePage::CrystalRate(float wonPerDollar) {
    // One decimal, halves to even, worked in double on the single-precision
    // value: 1,083.25 is an exact half and goes down to 1,083.2.
    const double rounded = std::nearbyint(static_cast<double>(wonPerDollar) * 10.0) / 10.0;
    return static_cast<float>(rounded) * kMoneyPerWon;
}

}  // namespace dravel::market
