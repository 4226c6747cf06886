// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A new player's first minutes on the seeded field: the character mines by
// itself, the coins are sold and the money turned into crystals on the
// exchange screens every 15 seconds, and the second pickaxe is bought in the shop as soon as it can
// be.

#include <gtest/gtest.h>

#include <cstdio>

#include "ShopFixture.h"
#include "data/G2U.h"
#include "market/CoinExchangeUI.h"
#include "market/CrystalExchangeUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/CenterList.h"
#include "platform/ui/Slider.h"
#include "shop/PickaxeUI.h"

namespace dravel::shop {
namespace {

using data::MyCoinType;
using testing::ShopTest;

constexpr double kTradeEvery = 15.0;
constexpr double kFirstTradeBy = 180.0;
constexpr double kSecondPickaxeBy = 360.0;

class BalanceTest : public ShopTest {
  protected:
    // Sells every mined coin and buys as many crystals as the money pays
    // for, through the exchange screens as a player would; true when coins
    // were sold.
    bool Trade() {
        data::UserMgr& profile = Profile();
        const bool sold = profile._CoinList.Holding(profile._StageCoinType) > 0.0;
        if (sold)
            TradeAll("UI/ExchangeUI/CoinExchangeUI", [&](platform::GameObject& go) {
                go.GetComponent<market::CoinExchangeUI>()->SetExchangeUI(data::MyExchangeMode::Sell,
                                                                         profile._StageCoinType);
            });
        if (profile._Money >= profile._CrystalExchangeRate)
            TradeAll("UI/ExchangeUI/CrystalExchangeUI", [&](platform::GameObject& go) {
                go.GetComponent<market::CrystalExchangeUI>()->SetExchangeType(
                    data::MyExchangeMode::Buy, profile._CrystalExchangeRate);
            });
        return sold;
    }
    // Opens the exchange screen at `path` as its panel button does, moves its
    // slider to the end and presses Done, which books the trade and closes
    // the screen.
    template <class SetUp>
    void TradeAll(std::string_view path, SetUp setUp) {
        platform::GameObject& screen =
            *data::SimpleScript::MakeObjectWithParent(path, Mgr()._MainUI.Get());
        setUp(screen);
        engine.Step();
        screen.Find("UI/Slider")->GetComponent<platform::Slider>()->Move(1.0f);
        screen.Find("UI/Done")->GetComponent<platform::Button>()->OnClick({});
        engine.Step();
        EXPECT_EQ(Screen(path), nullptr) << path << " refused the trade";
    }
    // Buys the next pickaxe through the shop screen.
    void BuyNextPickaxe() {
        OpenScreen(PickaxeUI::kPath);
        auto& list = *Screen(PickaxeUI::kPath)
                          ->Find("TopUI/Panel/List")
                          ->GetComponent<platform::CenterList>();
        const size_t next = Profile()._PickaxeDataList.size();
        list.CenterOn(next);
        ASSERT_TRUE(RunUntil([&] { return list.CenteredIndex() == next; }, 3.0));
        engine.Step();
        PressOn(PickaxeUI::kPath, "UI/Buy/Btn");
        engine.Step();
    }
};

TEST_F(BalanceTest, ANewPlayerTradesWithinThreeMinutesAndBuysTheSecondPickaxeWithinSix) {
    LoadField({.crystals = "5"});
    const std::int32_t price = data::G2U::_Player_DB->GetRow("Pickaxe_02")->_Cost;
    double played = 0.0;
    double firstTrade = -1.0;
    while (played < kSecondPickaxeBy && Profile()._Crystal < price) {
        engine.RunSeconds(kTradeEvery);
        played += kTradeEvery;
        if (Trade() && firstTrade < 0.0) firstTrade = played;
    }
    std::printf("first trade after %.0f s, %lld crystals after %.0f s\n", firstTrade,
                static_cast<long long>(Profile()._Crystal), played);
    EXPECT_GE(firstTrade, 0.0);
    EXPECT_LE(firstTrade, kFirstTradeBy);
    ASSERT_GE(Profile()._Crystal, price) << "after " << played << " s";
    BuyNextPickaxe();
    EXPECT_EQ(Profile()._PickaxeDataList.size(), 2u);
    EXPECT_EQ(Me()._CurrentPickaxeCode, "Pickaxe_02");
    EXPECT_LE(played, kSecondPickaxeBy);
}

}  // namespace
}  // namespace dravel::shop
