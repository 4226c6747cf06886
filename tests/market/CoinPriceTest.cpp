// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "field/MainSceneMgr.h"
#include "market/CoinPrice.h"
#include "online/GameFixture.h"
#include "platform/io/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace dravel::market {
namespace {

constexpr glm::vec4 kRed{1.0f, 0.47f, 0.47f, 1.0f};
constexpr glm::vec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};

std::string Page(const std::string& price, const std::string& change) {
    return "<div class=\"price\">0</div><span class=\"pct\">+0.00%</span>\n"
           "<div class=\"price\">" +
           price + "</div>\n<span class=\"pct\">" + change + "</span>";
}

// The BTC entry of the real board, over a field controller whose price table
// it fills (the controller itself is kept from starting).
class CoinPriceTest : public test::GameFixture {
  protected:
    static constexpr const char* kBtcUrl = "http://market.test/market/btc-krw";

    CoinPriceTest() {
        InstallServices();
        MakeProfile();
        auto& field = engine.GetWorld().CreateObject("Field").AddComponent<field::MainSceneMgr>();
        field.SetEnabled(false);
        board = engine.Instantiate("UI/CoinPriceBoard", mainUI);
        btc = board->Find("BTC")->GetComponent<CoinPrice>();
    }

    // Lets the fetch that the entry makes on its first frame finish.
    void FirstFetch(const std::string& page) {
        http().SetReply(kBtcUrl, page);
        ASSERT_TRUE(StepUntil([&] { return SentTo(kBtcUrl) == 1 && http().Pending() == 0; }));
        engine.Step();
    }
    void Fetch(const std::string& page) {
        http().SetReply(kBtcUrl, page);
        btc->LoadCurrentPrice();
        ASSERT_TRUE(StepUntil([&] { return http().Pending() == 0; }));
        engine.Step();
    }

    std::string Shown() const { return btc->_CurrentPrice->Text(); }
    double Stored() const { return field::MainSceneMgr::Singleton->_CoinExchangeRate._BTC; }
    bool EffectShown() const { return btc->_Effect->ActiveSelf(); }
    bool Shows(const char* child) const { return btc->gameObject().Find(child)->ActiveSelf(); }

    platform::GameObject* board = nullptr;
    CoinPrice* btc = nullptr;
};

TEST_F(CoinPriceTest, FirstFetchShowsTheMarketPriceWithoutEffectOrNudge) {
    EXPECT_EQ(Shown(), "Loading");
    EXPECT_EQ(Stored(), 0.0);
    engine.GetRandom().Script(0.0);  // a nudge draw, were one made
    FirstFetch(Page("95,123,456.4", "+2.35%"));

    EXPECT_EQ(Shown(), "95,123,456");
    EXPECT_EQ(Stored(), 95123456.0);
    EXPECT_FALSE(EffectShown());
    EXPECT_FALSE(btc->_FakePrice);
    EXPECT_EQ(engine.GetRandom().ScriptedLeft(), 1u);
    EXPECT_EQ(btc->_Percent->Text(), "2.4%");
    EXPECT_EQ(btc->_Percent->Color(), kRed);
    EXPECT_TRUE(Shows("Up"));
    EXPECT_FALSE(Shows("Down"));
}

TEST_F(CoinPriceTest, UnchangedMarketNudgesForOneRefreshThenShowsTheMarketAgain) {
    FirstFetch(Page("13,200,000", "+1.00%"));

    // Three draws out of four leave an unchanged price alone.
    engine.GetRandom().Script(2.0);
    Fetch(Page("13,200,000", "+1.00%"));
    EXPECT_EQ(Shown(), "13,200,000");
    EXPECT_FALSE(EffectShown());
    EXPECT_FALSE(btc->_FakePrice);

    // Nudge up by 0.5 %: 13,200,000 × 0.005 = 66,000.
    for (double draw : {0.0, 0.0, 0.005}) engine.GetRandom().Script(draw);
    Fetch(Page("13,200,000", "+1.00%"));
    EXPECT_EQ(Shown(), "13,266,000");
    EXPECT_EQ(Stored(), 13266000.0);
    EXPECT_TRUE(btc->_FakePrice);
    EXPECT_TRUE(EffectShown());
    EXPECT_EQ(btc->_EffectValue->Text(), "+66,000");
    EXPECT_EQ(btc->_EffectValue->Color(), kRed);

    // The next refresh takes the market price as it is, with the opposite move.
    engine.GetRandom().Script(0.0);
    Fetch(Page("13,200,000", "+1.00%"));
    EXPECT_EQ(engine.GetRandom().ScriptedLeft(), 1u);
    EXPECT_EQ(Shown(), "13,200,000");
    EXPECT_EQ(Stored(), 13200000.0);
    EXPECT_FALSE(btc->_FakePrice);
    EXPECT_EQ(btc->_EffectValue->Text(), "-66,000");
    EXPECT_EQ(btc->_EffectValue->Color(), kCyan);
}

TEST_F(CoinPriceTest, NudgeDownSubtractsTheRoundedStep) {
    FirstFetch(Page("1,000", "+1.00%"));
    // 1,000 × 0.0015 = 1.5, which rounds to the even 2.
    for (double draw : {0.0, 1.0, 0.0015}) engine.GetRandom().Script(draw);
    Fetch(Page("1,000", "+1.00%"));
    EXPECT_EQ(Shown(), "998");
    EXPECT_EQ(btc->_EffectValue->Text(), "-2");
}

TEST_F(CoinPriceTest, AZeroPriceNudgesByNothingAndShowsNoMove) {
    FirstFetch(Page("0.4", "+1.00%"));
    EXPECT_EQ(Shown(), "0");
    for (double draw : {0.0, 0.0, 0.005}) engine.GetRandom().Script(draw);
    Fetch(Page("0.4", "+1.00%"));
    EXPECT_EQ(Shown(), "0");
    EXPECT_FALSE(EffectShown());
    EXPECT_EQ(Stored(), 0.0);
}

TEST_F(CoinPriceTest, MarketMovesPlayTheEffectWithTheirSizeAndColour) {
    FirstFetch(Page("1,000", "+1.00%"));
    Fetch(Page("1,200", "+1.00%"));
    EXPECT_TRUE(EffectShown());
    EXPECT_EQ(btc->_EffectValue->Text(), "+200");
    EXPECT_EQ(btc->_EffectValue->Color(), kRed);
    Fetch(Page("900", "-1.00%"));
    EXPECT_EQ(btc->_EffectValue->Text(), "-300");
    EXPECT_EQ(btc->_EffectValue->Color(), kCyan);
    EXPECT_EQ(Stored(), 900.0);
}

TEST_F(CoinPriceTest, ChangeSignPicksArrowAndColour) {
    struct Case {
        const char* change;
        bool up;
        const char* text;
    };
    FirstFetch(Page("1,000", "+1.00%"));
    for (const Case& c :
         {Case{"+0.00%", true, "0.0%"}, Case{"0.00%", false, "0.0%"}, Case{"-0.81%", false, "0.8%"},
          Case{"+12.349%", true, "12.3%"}, Case{" -3.5 % ", false, "3.5%"}}) {
        btc->SetIncDecValue(Page("1,000", c.change));
        EXPECT_EQ(btc->_Percent->Text(), c.text) << c.change;
        EXPECT_EQ(Shows("Up"), c.up) << c.change;
        EXPECT_EQ(Shows("Down"), !c.up) << c.change;
        EXPECT_EQ(btc->_Percent->Color(), c.up ? kRed : kCyan) << c.change;
    }
}

TEST_F(CoinPriceTest, BrokenPagesAndFailuresKeepWhatWasShown) {
    FirstFetch(Page("1,000", "-1.50%"));
    platform::LogCapture log;

    Fetch("<html><body>Too many requests</body></html>");
    Fetch(Page("soon", "+3.00%"));
    http().SetError(kBtcUrl, "connection refused");
    btc->LoadCurrentPrice();
    ASSERT_TRUE(StepUntil([&] { return http().Pending() == 0; }));
    engine.Step();
    EXPECT_EQ(Shown(), "1,000");
    EXPECT_EQ(Stored(), 1000.0);
    EXPECT_EQ(btc->_Percent->Text(), "1.5%");
    EXPECT_TRUE(log.HasPart("CoinPrice Err: no price"));
    EXPECT_TRUE(log.HasPart("connection refused"));

    // A price without a readable change moves the price and keeps the change.
    Fetch(Page("1,100", "n/a"));
    EXPECT_EQ(Shown(), "1,100");
    EXPECT_EQ(Stored(), 1100.0);
    EXPECT_EQ(btc->_Percent->Text(), "1.5%");
    EXPECT_TRUE(Shows("Down"));
}

TEST_F(CoinPriceTest, AFailedFirstFetchIsTriedAgainUntilAPriceArrives) {
    http().SetError(kBtcUrl, "connection refused");
    engine.RunSeconds(2.0);
    EXPECT_EQ(SentTo(kBtcUrl), 3u) << "at once, after 0.5 s and after 1 s more";
    EXPECT_EQ(Shown(), "Loading");

    // A refresh while the entry is still trying takes the place of that try.
    btc->LoadCurrentPrice();
    http().SetReply(kBtcUrl, Page("2,000", "+1.00%"));
    engine.RunSeconds(5.0);
    EXPECT_EQ(Shown(), "2,000");
    EXPECT_EQ(SentTo(kBtcUrl), 4u);

    // Once a price is in, a failure waits for the next refresh.
    http().SetError(kBtcUrl, "connection refused");
    btc->LoadCurrentPrice();
    engine.RunSeconds(6.0);
    EXPECT_EQ(SentTo(kBtcUrl), 5u);
    EXPECT_EQ(Shown(), "2,000");
}

TEST_F(CoinPriceTest, PlayersInDollarsFetchTheDollarPage) {
    data::UserMgr::Singleton->_CountryCode = data::MyCountryCode::usd;
    btc->LoadCurrentPrice();
    EXPECT_EQ(SentTo("http://market.test/market/btc-usd"), 1u);
}

// Relative luminance of a colour (sRGB channels from 0 to 1).
double Luminance(glm::vec3 c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Both directions of the day's change read on the dark board, even where the
// board lies over the brightest field (white, the worst case).
TEST_F(CoinPriceTest, ChangesReadOnTheBoardWithAContrastOfFourAndAHalf) {
    const glm::vec4 back = board->Find("Back")->GetComponent<platform::Sprite>()->Color();
    const glm::vec3 behind = glm::vec3(back) * back.a + glm::vec3(1.0f) * (1.0f - back.a);
    for (const char* change : {"+2.35%", "-0.81%"}) {
        Fetch(Page("13,200,000", change));
        const double text = Luminance(glm::vec3(btc->_Percent->Color()));
        const double ratio =
            (std::max(text, Luminance(behind)) + 0.05) / (std::min(text, Luminance(behind)) + 0.05);
        EXPECT_GE(ratio, 4.5) << change;
    }
}

// The move of a refresh rises under its own price and never reaches the row
// above, whose price it would cover.
TEST_F(CoinPriceTest, PriceMoveStaysInItsOwnRowWhileItRises) {
    const auto halfHeight = [](const platform::GameObject& go) {
        return go.GetComponent<platform::Widget>()->Size().y / 2.0f;
    };
    const platform::GameObject& above = *board->Find("BTC");
    const platform::GameObject& price = *board->Find("ETH");
    platform::GameObject& effect = *price.Find("Effect");
    const platform::GameObject& move = *effect.Find("Value");
    effect.SetActive(true);
    float highest = -1e9f;
    for (int frame = 0; frame < 60 && effect.ActiveSelf(); ++frame) {
        highest = std::max(highest, move.GetTransform().Position().y + halfHeight(move));
        engine.Step();
    }
    EXPECT_LE(highest, price.GetTransform().Position().y - halfHeight(price) + 1.0f)
        << "covers its own price";
    EXPECT_LT(highest, above.GetTransform().Position().y - halfHeight(above));
}

}  // namespace
}  // namespace dravel::market
