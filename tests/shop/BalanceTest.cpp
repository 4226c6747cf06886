// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A new player's first minutes on the seeded field: the character mines by
// itself, the coins are sold and the money turned into crystals every 15
// seconds, and the second pickaxe is bought in the shop as soon as it can be.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ShopFixture.h"
#include "data/G2U.h"
#include "platform/ui/CenterList.h"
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
    // Sells every mined coin at the current price less the sell charge and
    // buys as many crystals as the money pays for; true when coins were sold.
    bool Trade() {
        data::UserMgr& profile = Profile();
        const MyCoinType coin = profile._StageCoinType;
        double& held = profile._CoinList.Holding(coin);
        const bool sold = held > 0.0;
        profile._Money += held * Mgr()._CoinExchangeRate.Holding(coin) *
                          (1.0 - static_cast<double>(profile._SellCharge));
        held = 0.0;
        const double rate = profile._CrystalExchangeRate;
        const auto crystals = static_cast<std::int64_t>(std::floor(profile._Money / rate));
        profile._Crystal += crystals;
        profile._Money -= static_cast<double>(crystals) * rate;
        return sold;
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
