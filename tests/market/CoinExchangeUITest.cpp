// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ExchangeFixture.h"
#include "data/SaveUserData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"

namespace dravel::market {
namespace {

using data::MyCoinType;
using data::MyExchangeMode;
using testing::ExchangeTest;

// Trades coins through the exchange screen and checks the money, coins, charge, margin and
// messages that result. A test opens the market at a price, writes the profile's money or
// holdings, then opens the screen in buy or sell mode and moves the slider, which picks the share
// to trade. Done books the trade in the profile and closes the screen, or refuses it and leaves
// both as they were. What a sale earns over the recorded purchases is added to the day's margin,
// so the order of trades matters.
constexpr glm::vec4 kWhite{1.0f};

class CoinExchangeUITest : public ExchangeTest {
  protected:
    data::MyCoinList& Coins() { return Profile()._CoinList; }
    // The total is the money paid for all recorded purchases together, not a price per coin. With
    // the defaults the coins count as mined, as no purchase stands behind them.
    void Hold(double coins, double total = 0.0, double count = 0.0) {
        Coins()._BTC = coins;
        Coins()._BTC_Purchase_Price = total;
        Coins()._BTC_Purchase_Count = count;
    }
};

struct SaleCase {
    const char* name;
    double price;
    double coins;
    float charge;
    // The rounded charge as a positive amount; the label shows it with a minus sign unless it is
    // 0.
    double chargeMoney;
    const char* chargeLabel;  // in the money form: decimals only between -1 and 1
};

class CoinSale : public CoinExchangeUITest, public ::testing::WithParamInterface<SaleCase> {};

// The charge is the sale's value times the charge, rounded to 3 decimals
// with halves to the even neighbour, and taken from what the player gets.
TEST_P(CoinSale, PaysTheValueLessTheRoundedCharge) {
    const SaleCase& c = GetParam();
    Open(c.price);
    Profile()._SellCharge = c.charge;
    Profile()._Money = 100.0;
    Hold(c.coins);
    CoinExchangeUI& screen = OpenCoinExchange(MyExchangeMode::Sell);
    platform::GameObject& go = screen.gameObject();
    Slide(go, 1.0f);
    engine.Step();
    EXPECT_DOUBLE_EQ(screen._CurrentCharge, c.chargeMoney);
    EXPECT_EQ(Text(go, "UI/Charge"), c.chargeLabel);
    // Compares two conditions: the label is white exactly when it reads 0.
    EXPECT_EQ(Color(go, "UI/Charge") == kWhite, std::string(c.chargeLabel) == "0");
    Trade(screen, 1.0f);
    // In the first case this is 100 + 1,000 x 10 - 500 = 9,600.
    EXPECT_DOUBLE_EQ(Profile()._Money, 100.0 + c.price * c.coins - c.chargeMoney);
    EXPECT_EQ(Coins()._BTC, 0.0);
    EXPECT_EQ(Screen("UI/ExchangeUI/CoinExchangeUI"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoinSale,
    ::testing::Values(SaleCase{"FivePerCent", 1000.0, 10.0, 0.05f, 500.0, "-500"},
                      // 0.008 x 0.05: a charge of 0.0004 shows and costs nothing.
                      SaleCase{"ChargeBelowAThousandth", 0.5, 0.016, 0.05f, 0.0, "0"},
                      // 246.912 x 0.05 = 12.3456 becomes 12.346.
                      SaleCase{"ChargeRoundedUp", 246.912, 1.0, 0.05f, 12.346, "-12"},
                      // 0.0625 is a half: down to the even 0.062, not up to 0.063.
                      SaleCase{"HalfToEven", 0.125, 1.0, 0.5f, 0.062, "-0[7A7A7AFF].062"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CoinExchangeUITest, BoughtCoinsKeepAnAverageThatSalesMarginAgainst) {
    Open(100.0);
    Sounds().Clear();
    Profile()._Money = 200.0;
    Trade(OpenCoinExchange(MyExchangeMode::Buy), 1.0f);
    EXPECT_EQ(Profile()._Money, 0.0) << "the slider at 1 spends all the money";
    SetPrice(200.0);
    Profile()._Money = 400.0;
    // Two coins for 200 and two for 400 make a total of 600 over 4, an average of 150.
    Trade(OpenCoinExchange(MyExchangeMode::Buy), 1.0f);
    EXPECT_EQ(Coins()._BTC, 4.0);
    EXPECT_EQ(Coins()._BTC_Purchase_Price, 600.0);
    EXPECT_EQ(Coins()._BTC_Purchase_Count, 4.0);
    EXPECT_EQ(Profile()._TodayMargin, 0.0) << "buying books no margin";

    SetPrice(300.0);
    Trade(OpenCoinExchange(MyExchangeMode::Sell), 0.5f);
    // Half of the 4 coins at 300 against the average of 150: 2 x (300 - 150) = 300.
    EXPECT_EQ(Profile()._TodayMargin, 300.0);
    EXPECT_EQ(Coins()._BTC, 2.0);
    EXPECT_EQ(Coins()._BTC_Purchase_Price, 0.0);
    EXPECT_EQ(Coins()._BTC_Purchase_Count, 2.0);
    EXPECT_NE(LastBroadcast().find("Sold Bitcoin for a profit of 300!"), std::string::npos)
        << LastBroadcast();

    // The purchase total is already 0 while 2 coins remain on record, so their whole value of 600
    // joins the 300.
    Trade(OpenCoinExchange(MyExchangeMode::Sell), 1.0f);
    EXPECT_EQ(Profile()._TodayMargin, 900.0) << "the rest counted as bought for nothing";
    EXPECT_EQ(Coins()._BTC, 0.0);
    EXPECT_EQ(Coins()._BTC_Purchase_Count, 0.0);
    EXPECT_EQ(Profile()._Money, 1200.0);
    EXPECT_EQ(Alerts(), (std::vector<std::string>(4, "Trade complete.")));
    EXPECT_EQ(Sounds().Count("Open_UI_01"), 4u);
    EXPECT_EQ(Sounds().Count("GetCoin"), 4u);
}

TEST_F(CoinExchangeUITest, MinedCoinsBeyondThePurchasesMarginOnlyTheirCharge) {
    Open(1000.0);
    Profile()._SellCharge = 0.05f;
    Hold(10.0);
    Trade(OpenCoinExchange(MyExchangeMode::Sell), 1.0f);
    // No purchase is on record, so the value of 10,000 brings no margin and what is left is the
    // charge of 5 per cent, 500.
    EXPECT_EQ(Profile()._TodayMargin, -500.0);
    EXPECT_NE(LastBroadcast().find("Sold Bitcoin with a margin of -500."), std::string::npos)
        << LastBroadcast();

    Profile()._SellCharge = 0.0f;
    // One bought at 1,000 and nine mined: only the bought one margins.
    Hold(10.0, 1000.0, 1.0);
    // The bought coin gains 1,500 - 1,000 = 500 and the nine mined ones add nothing. The message
    // gives this sale's 500, while the day's margin comes to 0.
    SetPrice(1500.0);
    Trade(OpenCoinExchange(MyExchangeMode::Sell), 1.0f);
    EXPECT_EQ(Profile()._TodayMargin, -500.0 + 500.0);
    EXPECT_NE(LastBroadcast().find("Sold Bitcoin for a profit of 500!"), std::string::npos);

    Hold(4.0);
    Trade(OpenCoinExchange(MyExchangeMode::Sell), 1.0f);
    EXPECT_EQ(Profile()._TodayMargin, 0.0);
    // A margin of exactly 0 is worded as a profit.
    EXPECT_NE(LastBroadcast().find("Sold Bitcoin for a profit of 0!"), std::string::npos);
}

TEST_F(CoinExchangeUITest, TheFreeChargeBuffMakesASaleFreeForTheLifeOfTheScreen) {
    Open(1000.0);
    Profile()._SellCharge = 0.05f;
    Hold(2.0);
    data::MainSceneLink::currentBuff = [] { return data::MyBuffType::FreeSellCharge; };
    CoinExchangeUI& screen = OpenCoinExchange(MyExchangeMode::Sell);
    // The buff ends before the trade, which must still be free: the screen took its charge when it
    // opened, and the next screen charges again.
    data::MainSceneLink::currentBuff = nullptr;
    platform::GameObject& go = screen.gameObject();
    EXPECT_EQ(Text(go, "UI/ChargeInfo"), "0.0% fee");
    Trade(screen, 1.0f);
    EXPECT_EQ(Profile()._Money, 2000.0);

    Hold(0.25);
    CoinExchangeUI& charged = OpenCoinExchange(MyExchangeMode::Sell);
    EXPECT_EQ(Text(charged.gameObject(), "UI/ChargeInfo"), "5.0% fee");
    Slide(charged.gameObject(), 1.0f);
    // The coin's code leaves the fraction's grey.
    EXPECT_EQ(Text(charged.gameObject(), "UI/CoinUI/Coin"), "0[7A7A7AFF].25[-] BTC");
    // What the player gives is on top in a sale.
    EXPECT_EQ(charged.gameObject().Find("UI/CoinUI")->GetTransform().LocalPosition().y, 100.0f);
    EXPECT_EQ(charged.gameObject().Find("UI/MoneyUI")->GetTransform().LocalPosition().y, -100.0f);
    // ActiveInHierarchy for the shown title, since a parent turned off would hide it; for the
    // hidden ones their own switch is enough.
    EXPECT_TRUE(charged.gameObject().Find("UI/Title/Sell/BTC")->ActiveInHierarchy());
    EXPECT_FALSE(charged.gameObject().Find("UI/Title/Buy")->ActiveSelf());
    EXPECT_FALSE(charged.gameObject().Find("UI/Title/Sell/ETH")->ActiveSelf());
}

struct RefusalCase {
    const char* name;
    MyExchangeMode mode;
    float slider;
    // Set after the slider has moved and before Done, so the refusal has to judge the price at the
    // moment of the trade.
    double priceAtDone;
    double purchaseCount;  // of a purchase total of 1,000 beside 5 held coins
};

class CoinRefusal : public CoinExchangeUITest, public ::testing::WithParamInterface<RefusalCase> {};

// A trade of nothing, at no price, or whose result is not a finite number
// shows the red alert, changes nothing and leaves the screen open.
TEST_P(CoinRefusal, ChangesNothingAndKeepsTheScreen) {
    const RefusalCase& c = GetParam();
    Open(1000.0);
    Profile()._Money = 5000.0;
    Hold(5.0, 1000.0, c.purchaseCount);
    // The whole saved form is compared, so a change to any stored field would show, not just money
    // and coins.
    const std::string before = platform::ToJson(Profile().ToSaveData());
    CoinExchangeUI& screen = OpenCoinExchange(c.mode);
    Slide(screen.gameObject(), c.slider);
    SetPrice(c.priceAtDone);
    Press(screen.gameObject(), "UI/Done");
    engine.Step();
    EXPECT_EQ(Alerts(true), std::vector<std::string>{"That amount cannot be traded."});
    EXPECT_EQ(platform::ToJson(Profile().ToSaveData()), before);
    EXPECT_NE(Screen("UI/ExchangeUI/CoinExchangeUI"), nullptr);
}

// In the last case 1,000 / 1e-310 exceeds the largest double and becomes infinite, so the margin
// is no finite number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinRefusal,
    ::testing::Values(RefusalCase{"NothingChosen", MyExchangeMode::Sell, 0.0f, 1000.0, 1.0},
                      RefusalCase{"PriceGoneToZeroBuying", MyExchangeMode::Buy, 1.0f, 0.0, 1.0},
                      RefusalCase{"PriceGoneToZeroSelling", MyExchangeMode::Sell, 1.0f, 0.0, 1.0},
                      RefusalCase{"PriceNotANumber", MyExchangeMode::Buy, 0.5f,
                                  std::numeric_limits<double>::quiet_NaN(), 1.0},
                      // 1,000 spread over a count too small to divide by: an infinite average.
                      RefusalCase{"InfiniteAverage", MyExchangeMode::Sell, 1.0f, 1000.0, 1e-310}),
    [](const auto& info) { return info.param.name; });

TEST_F(CoinExchangeUITest, ClosingSavesTheStoredFormWithTheNewValuesAndPostsTheRank) {
    Open(1000.0);
    Profile()._SellCharge = 0.05f;
    Hold(3.0, 2400.0, 3.0);
    // Drops earlier requests, so the /add/ found below was sent after this point.
    Http().ClearSent();
    Trade(OpenCoinExchange(MyExchangeMode::Sell), 1.0f);
    const std::string stored = Stored();
    EXPECT_EQ(stored, platform::ToJson(Profile().ToSaveData())) << "the stored form, as written";
    std::string error;
    const auto read = platform::FromJson<data::SaveUserData>(stored, error);
    ASSERT_TRUE(read) << error;
    // The sale brings 3,000 less a charge of 150. The coins cost 800 each, so the margin is 3 x
    // 200 - 150 = 450. Numbers are stored as text.
    EXPECT_EQ(read->_Money, "2850");
    EXPECT_EQ(read->_TodayMargin, "450");
    EXPECT_EQ(read->_CoinList._BTC, "0");
    bool posted = false;
    for (const auto& sent : Http().Sent()) posted |= sent.url.find("/add/") != std::string::npos;
    EXPECT_TRUE(posted) << "the ranking entry is posted when the screen goes";
}

}  // namespace
}  // namespace dravel::market
