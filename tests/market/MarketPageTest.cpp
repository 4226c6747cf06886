// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "market/CoinPrice.h"
#include "market/ExchangeRatePage.h"
#include "market/MarketPage.h"

namespace dravel::market {
namespace {

// Checks the text handling behind coin prices and the exchange rate, with no engine or network:
// strings and numbers go into static functions and the results are compared. Page puts a decoy
// price of 1 and a decoy change of +9.99% ahead of the values passed in, so a parser that took the
// first match would fail. RatePage likewise puts a dollar amount and a bare equals sign before the
// won amount. A page that cannot be read is expected to give nullopt, not zero.
std::string Page(const std::string& price, const std::string& change) {
    return "<div class=\"price\">1</div><span class=\"pct\">+9.99%</span>\n"
           "<div class=\"price\">" +
           price + "</div>\n<span class=\"pct\">" + change + "</span>";
}

struct PriceCase {
    std::string page;
    std::optional<std::int64_t> price;
};

class GetPriceCases : public ::testing::TestWithParam<PriceCase> {};

TEST_P(GetPriceCases, ReadsTheSecondPriceRoundedHalfToEven) {
    EXPECT_EQ(CoinPrice::GetPrice(GetParam().page), GetParam().price);
}

// Ties go to the even neighbour: 95,123,456.5 falls to 95123456, 95,123,457.5 rises to 95123458
// and 0.5 falls to 0. Commas are dropped between digits but refused at the start, as in ",123". A
// lone price and a second price whose div is not closed both give nullopt.
INSTANTIATE_TEST_SUITE_P(
    MarketPage, GetPriceCases,
    ::testing::Values(PriceCase{Page("95,123,456", "+1%"), 95123456},
                      PriceCase{Page(" 95,123,456.5 ", "+1%"), 95123456},
                      PriceCase{Page("95,123,457.5", "+1%"), 95123458},
                      PriceCase{Page("0.5", "+1%"), 0}, PriceCase{Page("0.51", "+1%"), 1},
                      PriceCase{Page("-3.7", "+1%"), -4}, PriceCase{Page("+12", "+1%"), 12},
                      PriceCase{Page("N/A", "+1%"), std::nullopt},
                      PriceCase{Page("1.2.3", "+1%"), std::nullopt},
                      PriceCase{Page("", "+1%"), std::nullopt},
                      PriceCase{Page(",123", "+1%"), std::nullopt},
                      PriceCase{"<div class=\"price\">95,123,456</div>", std::nullopt},
                      PriceCase{"<div class=\"price\">1</div><div class=\"price\">2", std::nullopt},
                      PriceCase{"<html>Service unavailable</html>", std::nullopt}));

TEST(MarketPage, PathNamesCoinAndCurrencyInLowerCase) {
    EXPECT_EQ(MarketPage::Path(data::MyCoinType::ETC, data::MyCountryCode::krw), "market/etc-krw");
    EXPECT_EQ(MarketPage::Path(data::MyCoinType::BTC, data::MyCountryCode::usd), "market/btc-usd");
    EXPECT_EQ(MarketPage::Path(data::MyCoinType::XRP, data::MyCountryCode::jpy), "market/xrp-jpy");
}

TEST(MarketPage, ChangeIsTheSecondPercentMarker) {
    EXPECT_EQ(MarketPage::ChangeText(Page("1", "-0.81%")), "-0.81%");
    // With one marker only, the change is missing; the first marker is not used in its place.
    EXPECT_EQ(MarketPage::ChangeText("<span class=\"pct\">+1%</span>"), std::nullopt);
}

struct PercentCase {
    float value;
    const char* text;
};

TEST(CoinPrice, PercentShowsOneDecimalAsTheFloatPrints) {
    // 2.35f is 2.3499999 as a double; printed from its seven digits it rounds up.
    for (const PercentCase& c :
         {PercentCase{2.35f, "2.4%"}, PercentCase{0.0f, "0.0%"}, PercentCase{0.81f, "0.8%"},
          PercentCase{0.05f, "0.1%"}, PercentCase{12.349f, "12.3%"}, PercentCase{7.0f, "7.0%"},
          PercentCase{99.96f, "100.0%"}}) {
        // The rounding is done in one step: 12.349 gives 12.3, whereas going through 12.35 first
        // could give 12.4. In 99.96 the carry adds a digit before the point.
        EXPECT_EQ(CoinPrice::FormatPercent(c.value), c.text) << c.value;
    }
}

TEST(CoinPrice, PriceTextGroupsDigitsInThrees) {
    EXPECT_EQ(CoinPrice::FormatPrice(0), "0");
    EXPECT_EQ(CoinPrice::FormatPrice(999), "999");
    EXPECT_EQ(CoinPrice::FormatPrice(1000), "1,000");
    EXPECT_EQ(CoinPrice::FormatPrice(95123456), "95,123,456");
    EXPECT_EQ(CoinPrice::FormatPrice(-1234), "-1,234");
}

std::string RatePage(const std::string& won) {
    return "<p><b>1 USD</b></p>\n<p><b>= </b></p>\n<p><b>" + won + " KRW</b></p>";
}

TEST(ExchangeRatePage, RateRoundsTheWonAmountToOneDecimalHalfToEven) {
    struct Case {
        const char* won;
        float rate;
    };
    // The rate is 5.5 times the rounded won amount: 1,130 * 5.5 = 6215. Only 1,083.25 is an exact
    // tie in binary and goes to the even 1083.2. The float nearest 1,200.05 lies just above the
    // half, which agrees with 1200.1, and the one nearest 1,083.45 just below, which agrees with
    // 1083.4.
    for (const Case& c :
         {Case{"1,130", 6215.0f}, Case{"1,083.45", 5958.7f}, Case{"1,083.25", 5957.6f},
          Case{"1,200.05", 6600.55f}, Case{" 1,300 ", 7150.0f}}) {
        const std::optional<float> won = ExchangeRatePage::WonPerDollar(RatePage(c.won));
        ASSERT_TRUE(won) << c.won;
        EXPECT_FLOAT_EQ(ExchangeRatePage::CrystalRate(*won), c.rate) << c.won;
    }
}

TEST(ExchangeRatePage, PagesWithoutAUsableQuoteDoNotParse) {
    // The amount must be in KRW and come after the equals sign, so a USD amount and a won amount
    // placed before the sign are both refused.
    for (const std::string& page :
         {std::string("<html>maintenance</html>"), RatePage("about 1,300"),
          std::string("<p><b>= </b></p><p><b>1,300 USD</b></p>"),
          std::string("<p><b>1,300 KRW</b></p><p><b>= </b></p>"),
          // Rates no market quotes: they would price a crystal at nothing,
          // below nothing or past what a float holds.
          RatePage("0"), RatePage("-1,300"),
          RatePage("99,999,999,999,999,999,999,999,999,999,999,999,999")}) {
        EXPECT_EQ(ExchangeRatePage::WonPerDollar(page), std::nullopt) << page;
    }
}

}  // namespace
}  // namespace dravel::market
