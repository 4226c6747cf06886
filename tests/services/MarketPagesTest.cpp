// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "services/MarketPages.h"
#include "services/NumberText.h"
#include "services/PageCut.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using namespace std::chrono_literals;
using testing::PageQuote;
using testing::ReadMarketPage;

// Checks the market pages and the price simulation behind them. The TEST_F cases fetch pages from
// a running server through Quote, which cuts out price and change with ReadMarketPage, and compare
// them with the bounds below, with the exchange-rate page, or with the same page after the test
// clock has moved. The two plain TEST cases need no server and call the simulation and the number
// formatting directly. DollarRange and RateRange serve both kinds: a coin's bounds in a currency
// are the products of the two lows and of the two highs.
struct Range {
    double low;
    double high;
};

// Realistic bounds of each coin in dollars, and of a dollar in each currency.
Range DollarRange(Coin coin) {
    switch (coin) {
        case Coin::Btc:
            return {40'000, 200'000};
        case Coin::Eth:
            return {1'500, 7'000};
        case Coin::Etc:
            return {10, 55};
        case Coin::Xrp:
            return {1, 5};
    }
    // Reached only for a value that no case names. The range is then 0 to 0, so a positive price
    // fails the upper bound instead of passing unchecked.
    return {};
}

Range RateRange(Currency currency) {
    switch (currency) {
        case Currency::Krw:
            return {1'300, 1'450};
        case Currency::Jpy:
            return {135, 165};
        case Currency::Usd:
            // Dollar bounds are already in dollars, so a factor of 1 leaves them as they are.
            return {1, 1};
    }
    return {};
}

// The loops over currencies use this list, so a new currency is covered only once it is added here
// and to RateRange.
constexpr std::array<Currency, 3> kCurrencies{Currency::Krw, Currency::Jpy, Currency::Usd};

class MarketPagesTest : public testing::ServerFixture {
  protected:
    // Gives nullopt both when no page came back and when ReadMarketPage cannot find or read its
    // figures, so callers assert the result before using it.
    std::optional<PageQuote> Quote(Coin coin, Currency currency) const {
        const std::optional<std::string> page =
            GetText("/market/" + std::string(MarketSimulation::CodeOf(coin)) + "-" +
                    std::string(MarketSimulation::CodeOf(currency)));
        return page ? ReadMarketPage(*page) : std::nullopt;
    }
};

TEST_F(MarketPagesTest, EveryCoinAndCurrencyHasARealisticPriceAfterTheSecondMarkers) {
    const std::regex change("[+-]?[0-9]+\\.[0-9]{2}%");
    for (Coin coin : MarketSimulation::kCoins) {
        for (Currency currency : kCurrencies) {
            const std::optional<PageQuote> quote = Quote(coin, currency);
            ASSERT_TRUE(quote) << MarketSimulation::CodeOf(coin)
                               << MarketSimulation::CodeOf(currency);
            const Range dollars = DollarRange(coin);
            const Range rate = RateRange(currency);
            // For Btc in Krw the bounds are 40'000 * 1'300 = 52'000'000 and 200'000 * 1'450 =
            // 290'000'000.
            EXPECT_GE(quote->price, dollars.low * rate.low) << MarketSimulation::CodeOf(coin);
            EXPECT_LE(quote->price, dollars.high * rate.high) << MarketSimulation::CodeOf(coin);
            EXPECT_TRUE(std::regex_match(quote->change, change)) << quote->change;
        }
    }
}

TEST_F(MarketPagesTest, PricesInEveryCurrencyAgreeWithTheExchangeRatePage) {
    const std::optional<std::string> ratePage = GetText("/krw/");
    ASSERT_TRUE(ratePage);
    const std::optional<double> wonPerDollar = testing::ReadRatePage(*ratePage);
    ASSERT_TRUE(wonPerDollar);
    const auto won = Quote(Coin::Btc, Currency::Krw);
    const auto dollars = Quote(Coin::Btc, Currency::Usd);
    ASSERT_TRUE(won && dollars);
    // Both prices are rounded for display, so their quotient only comes close to the rate. The
    // tolerance is relative: at 1'400 won per dollar it is 0.14 won.
    EXPECT_NEAR(won->price / dollars->price, *wonPerDollar, *wonPerDollar * 1e-4);
}

TEST_F(MarketPagesTest, PricesHoldWithinAStepAndMoveEveryFewSeconds) {
    const std::optional<PageQuote> start = Quote(Coin::Btc, Currency::Krw);
    ASSERT_TRUE(start);
    // The test clock starts 3 seconds into a 5-second step.
    clock_.Advance(1s);
    // One second on, the clock is 4 seconds into the same step, so the price must not have moved.
    EXPECT_EQ(Quote(Coin::Btc, Currency::Krw)->price, start->price);
    std::set<double> prices{start->price};
    for (int step = 0; step < 5; ++step) {
        // Each advance lands 4 seconds into the next step, so every pass reads a price from a new
        // step.
        clock_.Advance(5s);
        prices.insert(Quote(Coin::Btc, Currency::Krw)->price);
    }
    // The start and five steps make six. The set drops duplicates, so a price that came back would
    // lower the count.
    EXPECT_EQ(prices.size(), 6u);
}

TEST_F(MarketPagesTest, TheDaysChangeComparesWithThePriceADayEarlier) {
    for (Coin coin : MarketSimulation::kCoins) {
        const std::optional<PageQuote> now = Quote(coin, Currency::Krw);
        clock_.Advance(-24h);
        const std::optional<PageQuote> dayBefore = Quote(coin, Currency::Krw);
        // Undoes the step back, so each coin is compared from the same moment.
        clock_.Advance(24h);
        ASSERT_TRUE(now && dayBefore);
        const double percent = (now->price / dayBefore->price - 1.0) * 100.0;
        // stod takes the sign and the digits and stops at "%". The page rounds the change to two
        // decimals, hence the tolerance.
        EXPECT_NEAR(std::stod(now->change), percent, 0.01) << MarketSimulation::CodeOf(coin);
    }
}

TEST_F(MarketPagesTest, PagesRepeatWithTheSeed) {
    // Starts a second server with its own data directory but the same clock, so the seed is the
    // only market setting that varies. EXPECT_TRUE is used because an ASSERT cannot return from a
    // lambda that yields a value.
    const auto page = [this](std::uint64_t seed) {
        testing::TempDir other;
        StandInServer server;
        ServerOptions options;
        options.dataDir = other.Path();
        options.marketSeed = seed;
        options.clock = clock_.AsWallClock();
        EXPECT_TRUE(server.Start(options));
        const httplib::Result result =
            httplib::Client("127.0.0.1", server.Port()).Get("/market/eth-jpy");
        return result ? result->body : std::string();
    };
    const std::optional<std::string> ours = GetText("/market/eth-jpy");
    ASSERT_TRUE(ours);
    // Holds only while the fixture's own server also runs with seed 42.
    EXPECT_EQ(page(42), *ours);
    EXPECT_NE(ReadMarketPage(page(43))->price, ReadMarketPage(*ours)->price);
}

TEST_F(MarketPagesTest, UnknownMarketsAreNotFound) {
    for (const char* path :
         {"/market/doge-krw", "/market/btc-eur", "/market/btc", "/market/BTC-KRW",
          "/market/btc-krw/", "/market/btc-krw-usd", "/market/"}) {
        EXPECT_EQ(GetStatus(path), 404) << path;
    }
}

TEST(MarketSimulation, PricesStayRealisticAndKeepMovingOverTwoYears) {
    const MarketSimulation market(7);
    const auto start = std::chrono::system_clock::from_time_t(1735689600);  // 2025-01-01
    for (Coin coin : MarketSimulation::kCoins) {
        for (Currency currency : kCurrencies) {
            double lowest = 1e300;
            double highest = 0;
            // Four samples a day for 730 days, 2'920 in all, 6 hours apart.
            for (int sample = 0; sample < 2 * 365 * 4; ++sample) {
                const double price = market.CoinQuote(coin, currency, start + sample * 6h).price;
                lowest = std::min(lowest, price);
                highest = std::max(highest, price);
            }
            const Range dollars = DollarRange(coin);
            const Range rate = RateRange(currency);
            EXPECT_GE(lowest, dollars.low * rate.low) << MarketSimulation::CodeOf(coin);
            EXPECT_LE(highest, dollars.high * rate.high) << MarketSimulation::CodeOf(coin);
            // A flat series would pass both bounds, so the highest price must also exceed the
            // lowest by a tenth, such as 110 over 100.
            EXPECT_GT(highest / lowest, 1.1) << MarketSimulation::CodeOf(coin);
        }
    }
}

TEST(MarketSimulation, NumbersArePrintedAsThePagesShowThem) {
    // Decimals depend on the currency and the size of the price: 123.4 yen shows none, 45.678 yen
    // two, and 0.51234 dollars four. 999.7 won rounds to 1000 first and gains its comma after
    // that.
    const std::vector<std::tuple<double, Currency, std::string>> prices{
        {132'456'789.4, Currency::Krw, "132,456,789"},
        {999.7, Currency::Krw, "1,000"},
        {45.678, Currency::Jpy, "45.68"},
        {95'123.456, Currency::Usd, "95,123.46"},
        {2.3456, Currency::Usd, "2.35"},
        {0.51234, Currency::Usd, "0.5123"},
        {123.4, Currency::Jpy, "123"}};
    for (const auto& [price, currency, text] : prices) {
        EXPECT_EQ(MarketPages::PriceText(price, currency), text);
    }
    // The sign follows the rounded value: -0.004 rounds to zero and is printed without a minus.
    const std::vector<std::pair<double, std::string>> changes{{2.346, "+2.35%"},
                                                              {-0.811, "-0.81%"},
                                                              {0.004, "0.00%"},
                                                              {-0.004, "0.00%"},
                                                              {12.0, "+12.00%"}};
    for (const auto& [change, text] : changes) EXPECT_EQ(NumberText::SignedPercent(change), text);
}

}  // namespace
}  // namespace dravel::services
