// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "ExchangeFixture.h"

namespace dravel::market {
namespace {

using data::MyExchangeMode;
using testing::ExchangeTest;

// Works the crystal exchange screen through its slider and Done button and checks the money and
// crystals left in the profile. Balances and charge are set before the screen opens, and the mode
// and rate are passed in as it opens. The slider picks a share of the largest possible trade, and
// Done carries it out. A trade of nothing has to raise an alert and leave both balances alone.
constexpr double kRate = 6215.0;

class CrystalExchangeUITest : public ExchangeTest {};

TEST_F(CrystalExchangeUITest, BuyingSpendsWholeCrystalsWorthOfMoney) {
    Open();
    Profile()._Money = 20000.0;
    Profile()._Crystal = 5;
    CrystalExchangeUI& screen = OpenCrystalExchange(MyExchangeMode::Buy, kRate);
    // 20,000 / 6,215 is about 3.2, and only whole crystals can be bought.
    EXPECT_EQ(screen._MaxValue, 3);
    // Half of 3 is cut toward zero.
    Slide(screen.gameObject(), 0.5f);
    EXPECT_EQ(screen._CurrentValue, 1);
    EXPECT_EQ(Text(screen.gameObject(), "UI/Crystal/Crystal"), "1 crystal");
    EXPECT_EQ(Text(screen.gameObject(), "UI/Charge"), "No fee");
    Trade(screen, 1.0f);
    EXPECT_EQ(Profile()._Crystal, 8);
    // Trade moves the slider to the end first, so all 3 crystals are bought and not the 1 chosen
    // above: 20,000 - 18,645 leaves 1,355.
    EXPECT_EQ(Profile()._Money, 20000.0 - 3 * kRate);
}

TEST_F(CrystalExchangeUITest, SellingPaysTheGrossLessAnUnroundedCharge) {
    Open();
    // Has to follow Open(), which sets the charge to 0.
    Profile()._SellCharge = 0.05f;
    Profile()._Money = 0.0;
    Profile()._Crystal = 10;
    CrystalExchangeUI& screen = OpenCrystalExchange(MyExchangeMode::Sell, kRate);
    platform::GameObject& go = screen.gameObject();
    EXPECT_EQ(go.Find("UI/Crystal")->GetTransform().LocalPosition().y, 100.0f);
    EXPECT_EQ(go.Find("UI/Money")->GetTransform().LocalPosition().y, -100.0f);
    EXPECT_TRUE(go.Find("UI/Title/Sell")->ActiveSelf());
    EXPECT_FALSE(go.Find("UI/Title/Buy")->ActiveSelf());
    Slide(go, 1.0f);
    engine.Step();
    // The gross is 10 × 6,215. The factor is widened from float because the comparisons are exact:
    // a double 0.05 would give 3,107.5 and miss the screen's result.
    const double charge = 62150.0 * static_cast<double>(0.05f);  // 3,107.50005, single precision
    EXPECT_EQ(screen._CurrentCharge, charge);
    EXPECT_EQ(Text(go, "UI/Charge"),
              "-" + data::MyUtil::ConvertDoubleToCommaStr(charge, data::MyNumType::Money));
    Trade(screen, 1.0f);
    EXPECT_EQ(Profile()._Money, 62150.0 - charge);
    EXPECT_EQ(Profile()._Crystal, 0);
    EXPECT_EQ(Screen("UI/ExchangeUI/CrystalExchangeUI"), nullptr);
}

TEST_F(CrystalExchangeUITest, TheFreeChargeBuffPaysTheWholeGross) {
    Open();
    Profile()._SellCharge = 0.05f;
    Profile()._Money = 0.0;
    Profile()._Crystal = 2;
    data::MainSceneLink::currentBuff = [] { return data::MyBuffType::FreeSellCharge; };
    CrystalExchangeUI& screen = OpenCrystalExchange(MyExchangeMode::Sell, kRate);
    // Cleared before the slide and the trade, which still come out free of charge: the screen
    // takes the buff while it opens. The hook also outlives this test, so it must not stay set for
    // the next one.
    data::MainSceneLink::currentBuff = nullptr;
    Slide(screen.gameObject(), 1.0f);
    engine.Step();
    EXPECT_EQ(Text(screen.gameObject(), "UI/Charge"), "0");
    EXPECT_EQ(Color(screen.gameObject(), "UI/Charge"), glm::vec4(1.0f));
    EXPECT_EQ(Text(screen.gameObject(), "UI/ChargeInfo"), "0.0% fee");
    Trade(screen, 1.0f);
    EXPECT_EQ(Profile()._Money, 2 * kRate);
}

struct NothingCase {
    const char* name;
    MyExchangeMode mode;
    double money;
    std::int64_t crystals;
    double rate;
    float slider;
    const char* alert;
};

class CrystalNothing : public CrystalExchangeUITest,
                       public ::testing::WithParamInterface<NothingCase> {};

TEST_P(CrystalNothing, ShowsItsAlertAndChangesNothing) {
    const NothingCase& c = GetParam();
    Open();
    Profile()._Money = c.money;
    Profile()._Crystal = c.crystals;
    CrystalExchangeUI& screen = OpenCrystalExchange(c.mode, c.rate);
    Trade(screen, c.slider);
    // The whole list is compared, so a second red alert would fail the case as well.
    EXPECT_EQ(Alerts(true), std::vector<std::string>{c.alert});
    EXPECT_EQ(Profile()._Money, c.money);
    EXPECT_EQ(Profile()._Crystal, c.crystals);
    // The screen stays open for another choice, whereas a completed trade closes it.
    EXPECT_NE(Screen("UI/ExchangeUI/CrystalExchangeUI"), nullptr);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. In MoneyForNotOne, 6,000 buys no whole crystal at 6,215, so even a full slider
// chooses 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrystalNothing,
    ::testing::Values(NothingCase{"BuyNothing", MyExchangeMode::Buy, 20000.0, 5, kRate, 0.0f,
                                  "Choose how many to buy."},
                      NothingCase{"SellNothing", MyExchangeMode::Sell, 0.0, 5, kRate, 0.0f,
                                  "Choose how many to sell."},
                      NothingCase{"MoneyForNotOne", MyExchangeMode::Buy, 6000.0, 5, kRate, 1.0f,
                                  "Choose how many to buy."},
                      NothingCase{"NoCrystals", MyExchangeMode::Sell, 0.0, 0, kRate, 1.0f,
                                  "Choose how many to sell."},
                      // No rate: the maximum is 0 instead of a count beyond any number.
                      NothingCase{"RateOfZero", MyExchangeMode::Buy, 20000.0, 5, 0.0, 1.0f,
                                  "Choose how many to buy."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dravel::market
