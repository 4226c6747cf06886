// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/MarketSimulation.h"

#include <cmath>

namespace dravel::services {
namespace {

using std::chrono::seconds;

// CoinFromCode matches `code` exactly, so it must be in the lower case that the market route
// accepts. The views point at string literals and stay valid for the whole run.
struct CoinFacts {
    std::string_view code;
    std::string_view name;
    double dollars;         // starting level
    double dailyDeviation;  // of the price's logarithm over one day
};

// Indexed by the numeric value of Coin, so the rows must keep the order of that enum: btc, eth,
// etc, xrp.
constexpr std::array<CoinFacts, 4> kCoinFacts{{
    {"btc", "Bitcoin", 95'000.0, 0.03},
    {"eth", "Ethereum", 3'300.0, 0.04},
    {"etc", "Ethereum Classic", 25.0, 0.05},
    {"xrp", "XRP", 2.3, 0.05},
}};

constexpr double kWonPerDollar = 1'390.0;
constexpr double kYenPerDollar = 150.0;
constexpr seconds kDay{24 * 60 * 60};

// Times within one step share a number, which holds a price still between moves: with a 5-second
// step, 10 s to 14.9 s after the epoch all give step 2.
std::int64_t StepAt(MarketSimulation::TimePoint time, seconds step) {
    return std::chrono::floor<seconds>(time.time_since_epoch()).count() / step.count();
}

// The change is in percent: 110 after 100 gives 10. The divisor is never zero here, since prices,
// rates and index are positive levels times exponentials.
Quote Change(double now, double dayBefore) { return {now, (now / dayBefore - 1.0) * 100.0}; }

}  // namespace

MarketSimulation::Walk MarketSimulation::MakeWalk(std::uint64_t seed, double dailyDeviation,
                                                  seconds step, int windowDays, double bound) {
    // A day has 17,280 coin steps or 1,440 rate steps. The duration division is an integer one, so
    // a step should divide the day evenly. Bitcoin's 0.03 a day becomes 0.03 / sqrt(34,560), about
    // 0.00016 a step.
    const double stepsPerDay = static_cast<double>(kDay / step);
    // A drift reads two walk steps per step, so each carries half the day's variance.
    const double stepDeviation = dailyDeviation / std::sqrt(2.0 * stepsPerDay);
    const std::int64_t window = static_cast<std::int64_t>(stepsPerDay) * windowDays;
    return {SeededWalk(seed, stepDeviation, window), bound};
}

// Each coin's walk takes its own seed, `seed` to `seed` + 3, and the rates take the next two, so
// none moves in step with another. The bound log(2) is what keeps a coin between half and twice
// its starting level.
std::array<MarketSimulation::Walk, 4> MarketSimulation::CoinWalks(std::uint64_t seed) {
    const auto make = [seed](size_t i) {
        return MakeWalk(seed + i, kCoinFacts[i].dailyDeviation, kCoinStep, 20, std::log(2.0));
    };
    return {make(0), make(1), make(2), make(3)};
}

MarketSimulation::MarketSimulation(std::uint64_t seed)
    : coins_(CoinWalks(seed)),
      // The won stays within about 1,342 and 1,440 to the dollar.
      won_(MakeWalk(seed + 4, 0.004, kRateStep, 30, 0.035)),
      yen_(MakeWalk(seed + 5, 0.005, kRateStep, 30, 0.04)) {}

// tanh leaves a small drift nearly unchanged and flattens a large one towards ±1, so the result
// stays within exp(-bound) and exp(bound) without a visible cut-off. A drift of 0 gives 1, the
// starting level.
double MarketSimulation::Multiplier(const Walk& walk, std::int64_t step) {
    return std::exp(walk.bound * std::tanh(walk.walk.Drift(step) / walk.bound));
}

double MarketSimulation::CoinDollars(Coin coin, TimePoint time) const {
    const auto index = static_cast<size_t>(coin);
    return kCoinFacts[index].dollars * Multiplier(coins_[index], StepAt(time, kCoinStep));
}

// The dollar is the unit, so its rate is fixed at 1. The return after the switch serves only a
// value outside the enum.
double MarketSimulation::Rate(Currency currency, TimePoint time) const {
    const std::int64_t step = StepAt(time, kRateStep);
    switch (currency) {
        case Currency::Krw:
            return kWonPerDollar * Multiplier(won_, step);
        case Currency::Jpy:
            return kYenPerDollar * Multiplier(yen_, step);
        case Currency::Usd:
            return 1.0;
    }
    return 1.0;
}

// The geometric mean of the coins' growth since their starting levels, so each coin weighs the
// same whatever its price. One coin doubling while the others stand still gives 1,000 * exp(log(2)
// / 4), about 1,189.
double MarketSimulation::IndexValue(TimePoint time) const {
    double logSum = 0.0;
    for (Coin coin : kCoins) {
        logSum += std::log(CoinDollars(coin, time) / kCoinFacts[static_cast<size_t>(coin)].dollars);
    }
    return 1'000.0 * std::exp(logSum / static_cast<double>(kCoins.size()));
}

// Both prices are converted at the rate of their own time, so the change in won or yen includes
// the day's move of the exchange rate.
Quote MarketSimulation::CoinQuote(Coin coin, Currency currency, TimePoint time) const {
    const auto price = [&](TimePoint at) { return CoinDollars(coin, at) * Rate(currency, at); };
    return Change(price(time), price(time - kDay));
}

Quote MarketSimulation::DollarRate(Currency currency, TimePoint time) const {
    return Change(Rate(currency, time), Rate(currency, time - kDay));
}

Quote MarketSimulation::Index(TimePoint time) const {
    return Change(IndexValue(time), IndexValue(time - kDay));
}

std::optional<Coin> MarketSimulation::CoinFromCode(std::string_view code) {
    for (Coin coin : kCoins) {
        if (CodeOf(coin) == code) return coin;
    }
    return std::nullopt;
}

std::optional<Currency> MarketSimulation::CurrencyFromCode(std::string_view code) {
    for (Currency currency : {Currency::Krw, Currency::Jpy, Currency::Usd}) {
        if (CodeOf(currency) == code) return currency;
    }
    return std::nullopt;
}

std::string_view MarketSimulation::CodeOf(Coin coin) {
    return kCoinFacts[static_cast<size_t>(coin)].code;
}

std::string_view MarketSimulation::NameOf(Coin coin) {
    return kCoinFacts[static_cast<size_t>(coin)].name;
}

std::string_view MarketSimulation::CodeOf(Currency currency) {
    switch (currency) {
        case Currency::Krw:
            return "krw";
        case Currency::Jpy:
            return "jpy";
        case Currency::Usd:
            return "usd";
    }
    return "usd";
}

}  // namespace dravel::services
