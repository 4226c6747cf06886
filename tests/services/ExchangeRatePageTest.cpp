// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <regex>

#include "services/ExchangeRatePage.h"
#include "services/PageCut.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using namespace std::chrono_literals;

// Reads the won price of a dollar from the page at /krw/ and checks how it is written and how it
// moves over time. WonPerDollar fetches and parses the page anew on each call, and is empty when
// either step fails. The drift test moves the fixture's clock between calls, so days and years
// pass without waiting.
class ExchangeRatePageTest : public testing::ServerFixture {
  protected:
    std::optional<double> WonPerDollar() const {
        const std::optional<std::string> page = GetText("/krw/");
        return page ? testing::ReadRatePage(*page) : std::nullopt;
    }
};

TEST_F(ExchangeRatePageTest, TheWonAmountStandsBetweenTheMarkers) {
    const std::optional<std::string> page = GetText("/krw/");
    ASSERT_TRUE(page);
    // 16 is the length of "<p><b>= </b></p>", so the search starts behind that marker and the next
    // "<p><b>" opens the won amount.
    const auto text = testing::CutAfter(page->substr(page->find("<p><b>= </b></p>") + 16), "<p><b>",
                                        1, "KRW</b></p>");
    ASSERT_TRUE(text);
    EXPECT_TRUE(std::regex_match(*text, std::regex("1,[0-9]{3}\\.[0-9]{2} "))) << *text;
}

TEST_F(ExchangeRatePageTest, TheRateDriftsSlowlyAroundARealisticValue) {
    std::set<double> rates;
    double lowest = 1e9;
    double highest = 0;
    for (int hour = 0; hour < 24; ++hour) {
        const std::optional<double> rate = WonPerDollar();
        ASSERT_TRUE(rate);
        rates.insert(*rate);
        lowest = std::min(lowest, *rate);
        highest = std::max(highest, *rate);
        clock_.Advance(1h);
    }
    EXPECT_GT(rates.size(), 12u);
    // With a lowest rate of 1380, for example, the day's highest must stay below 1407.6.
    EXPECT_LT(highest / lowest, 1.02);
    // 730 daily samples check that small steps do not add up to a rate outside the range.
    for (int day = 0; day < 2 * 365; ++day) {
        clock_.Advance(24h);
        const std::optional<double> rate = WonPerDollar();
        ASSERT_TRUE(rate);
        EXPECT_GE(*rate, 1'300.0);
        EXPECT_LE(*rate, 1'450.0);
    }
}

}  // namespace
}  // namespace dravel::services
