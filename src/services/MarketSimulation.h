// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The simulated coin market behind the market pages and the exchange-rate page. Each
// coin's dollar price follows its own seeded walk from a realistic level, moving every
// 5 seconds of wall time, and stays within half and twice that level; prices in won and
// yen are the dollar price times a dollar rate that drifts slowly around a realistic
// value, changing each minute. Every value is a function of the seed and the time, so
// equal seeds give equal prices, also across restarts. The day's change compares with
// the price 24 hours earlier.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "services/SeededWalk.h"

namespace dravel::services {

enum class Coin { Btc, Eth, Etc, Xrp };
enum class Currency { Krw, Jpy, Usd };

struct Quote {
    double price = 0.0;
    double dayChangePercent = 0.0;
};

class MarketSimulation {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr std::chrono::seconds kCoinStep{5};
    static constexpr std::chrono::seconds kRateStep{60};
    static constexpr std::array<Coin, 4> kCoins{Coin::Btc, Coin::Eth, Coin::Etc, Coin::Xrp};

    explicit MarketSimulation(std::uint64_t seed);

    Quote CoinQuote(Coin coin, Currency currency, TimePoint time) const;
    // What one US dollar costs in `currency`, and its change over the day.
    Quote DollarRate(Currency currency, TimePoint time) const;
    // A market index of all four coins, 1,000 at their starting levels.
    Quote Index(TimePoint time) const;

    static std::optional<Coin> CoinFromCode(std::string_view code);
    static std::optional<Currency> CurrencyFromCode(std::string_view code);
    static std::string_view CodeOf(Coin coin);
    static std::string_view NameOf(Coin coin);
    static std::string_view CodeOf(Currency currency);

  private:
    // A walk and the bound of its multiplier, exp(±bound).
    struct Walk {
        SeededWalk walk;
        double bound;
    };

    static Walk MakeWalk(std::uint64_t seed, double dailyDeviation, std::chrono::seconds step,
                         int windowDays, double bound);
    static std::array<Walk, 4> CoinWalks(std::uint64_t seed);
    static double Multiplier(const Walk& walk, std::int64_t step);
    double CoinDollars(Coin coin, TimePoint time) const;
    double Rate(Currency currency, TimePoint time) const;
    double IndexValue(TimePoint time) const;

    std::array<Walk, 4> coins_;
    Walk won_;
    Walk yen_;
};

}  // namespace dravel::services
