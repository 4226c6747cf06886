// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "data/MyUtil.h"
#include "field/FieldFixture.h"
#include "field/GetCoinInfo.h"
#include "field/RowCode.h"
#include "platform/ui/Label.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using testing::FieldTest;
using testing::ProfileSpec;

// Checks how a character mines: what a hit earns, how fast hits follow each other, when mining
// ends, how pickaxes wear out, and how the character turns and walks. A typical test loads the
// field, puts the player at a rock, touches the mining button, lets engine time pass and then
// reads the player, the rock and the profile. Random draws are scripted ahead of the call that
// uses them, so the earned amounts are exact.
class Mining : public FieldTest {
  protected:
    void UseBuff(data::MyBuffType buff) {
        // The buff is captured by value because the field calls this hook after UseBuff has
        // returned.
        data::MainSceneLink::currentBuff = [buff] { return buff; };
    }
};

// With power 2.0 and 6,600 money per crystal, a plain hit at 13,200,000 a coin gives 2.0 x 6,600 /
// 13,200,000 x 0.5 = 0.0005 coins; MiningPowerUp doubles it.
struct CoinCase {
    const char* name;
    std::optional<data::MyBuffType> buff;
    double price;
    double coins;
};

class CoinFormula : public Mining, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinFormula, EarnsPowerInCrystalsAtTheCoinPrice) {
    const CoinCase& c = GetParam();
    LoadField();
    if (c.buff) UseBuff(*c.buff);
    Me()._MiningPower = 2.0;
    Profile()._CrystalExchangeRate = 6600.0f;
    Mgr()._CoinExchangeRate._BTC = c.price;
    // Fixes the random factor at 0.5; otherwise the result would depend on the generator.
    engine.GetRandom().Script(0.5);
    EXPECT_DOUBLE_EQ(Me().GetCoinFromMining(data::MyCoinType::BTC), c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    , CoinFormula,
    ::testing::Values(CoinCase{"Plain", std::nullopt, 13200000.0, 0.0005},
                      CoinCase{"MiningPowerUp", data::MyBuffType::MiningPowerUp, 13200000.0, 0.001},
                      CoinCase{"OtherBuff", data::MyBuffType::NoStress, 13200000.0, 0.0005},
                      // No price yet earns nothing rather than infinite coins.
                      CoinCase{"NoPrice", std::nullopt, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mining, HitPutsTheCoinsIntoTheProfileAndShowsThem) {
    LoadField();
    Stone& rock = StandAtRock();
    rock._HP = 10;
    // The draws are consumed in this order and have to be queued before the touch, which makes the
    // first hit at once. The 0.5 is the factor in the expected coins below.
    for (double draw : {0.0, 0.5, 0.0, 0.0, 1.0}) engine.GetRandom().Script(draw);
    Mgr().TouchMiningBtn();
    // Pickaxe_01: power 0.1 (a float), 6,600 money per crystal, 13,200,000 a coin.
    const double expected = static_cast<double>(0.1f) * 6600.0 / 13200000.0 * 0.5;
    // The float 0.1f is widened rather than written as 0.1, since its rounding error is larger
    // than EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(Profile()._CoinList._BTC, expected);
    EXPECT_EQ(rock._HP, 9);
    EXPECT_EQ(Me()._State, data::MyPlayerState::Mining);
    EXPECT_FALSE(Me()._Go);
    GameObject* label = Mgr()._WorldUIPool->gameObject().Find("GetCoinInfo(Clone)");
    ASSERT_NE(label, nullptr);
    const GetCoinInfo& info = *label->GetComponent<GetCoinInfo>();
    EXPECT_EQ(info._ValueLabel->Text(), "+ 0[7A7A7AFF].000025");
    EXPECT_EQ(info._TitleLabel->Text(), "BTC");
    EXPECT_EQ(Sounds().Count("Mining_01"), 1u);
}

class MiningPace : public Mining,
                   public ::testing::WithParamInterface<std::optional<data::MyBuffType>> {};

TEST_P(MiningPace, HitsOncePerIntervalOfTheMiningSpeed) {
    LoadField();
    if (GetParam()) UseBuff(*GetParam());
    Stone& rock = StandAtRock();
    rock._HP = 100;
    Mgr().TouchMiningBtn();
    // Char_01 mines once a second; the speed buff makes that 0.8 s.
    const int expected = GetParam() ? 36 : 45;
    int frames = 0;
    // The touch itself takes the rock from 100 to 99, so waiting for 98 times the gap to the
    // second hit. The comma expression counts a frame and yields false; the check that finds 98 is
    // not counted, which the tolerance of 1 absorbs.
    ASSERT_TRUE(RunUntil([&] { return rock._HP == 98 || (++frames, false); }, 2.0));
    EXPECT_NEAR(frames, expected, 1);
}

INSTANTIATE_TEST_SUITE_P(, MiningPace,
                         ::testing::Values(std::nullopt,
                                           std::optional(data::MyBuffType::MiningSpeedUp)));

// The two waits of 0.2 s fall on either side of the grace: 0.2 is within it, 0.4 is past it.
TEST_F(Mining, StopsAndWalksOnShortlyAfterLeavingTheRock) {
    LoadField();
    StandAtRock()._HP = 100;
    Mgr().TouchMiningBtn();
    ASSERT_TRUE(Me()._MiningProgressUI);
    StepAside();
    engine.RunSeconds(0.2);
    EXPECT_EQ(Me()._State, data::MyPlayerState::Mining) << "still within the 0.3 s grace";
    engine.RunSeconds(0.2);
    EXPECT_EQ(Me()._State, data::MyPlayerState::Move);
    EXPECT_TRUE(Me()._Go);
    EXPECT_FALSE(Me()._MiningProgressUI);
}

TEST_F(Mining, RockDyingStopsTheCycle) {
    LoadField();
    Stone& rock = StandAtRock();
    // The touch takes the first point and the hit a second later the last, within the 1.2 s run.
    rock._HP = 2;
    Mgr().TouchMiningBtn();
    engine.RunSeconds(1.2);
    EXPECT_FALSE(rock.gameObject().ActiveSelf());
    EXPECT_EQ(Me()._State, data::MyPlayerState::Move);
    EXPECT_FALSE(Me()._Target);
}

struct WearCase {
    const char* name;
    std::vector<data::MyPickaxeData::Decryption> owned;
    // An index into owned, not a pickaxe level: with Pickaxe_01 and Pickaxe_04 owned, 1 means
    // Pickaxe_04.
    std::int32_t current;
    const char* fallback;
    std::int32_t fallbackDurability;
};

class Wear : public Mining, public ::testing::WithParamInterface<WearCase> {};

TEST_P(Wear, LastUseWritesZeroAndTheNextFallsBack) {
    const WearCase& c = GetParam();
    LoadField({.pickaxes = c.owned, .currentPickaxe = c.current});
    ASSERT_EQ(Me()._Durability, 1);
    Me().UseDurability();
    EXPECT_EQ(Me()._Durability, 0);
    EXPECT_EQ(data::MyUtil::GetCurrentPickaxeData()._Durability, 0) << "written to the profile";
    EXPECT_EQ(Mgr()._MainUI->Find("DownPickaxe(Clone)"), nullptr);

    // At 0 the pickaxe is still in hand; it is this further use that swaps it and brings up the
    // notice.
    Me().UseDurability();
    EXPECT_NE(Mgr()._MainUI->Find("DownPickaxe(Clone)"), nullptr);
    EXPECT_EQ(Me()._CurrentPickaxeCode, c.fallback);
    EXPECT_EQ(data::MyUtil::GetCurrentPickaxeData()._PickaxeCode, c.fallback);
    EXPECT_EQ(Me()._Durability, c.fallbackDurability);
    EXPECT_DOUBLE_EQ(Me()._MiningPower,
                     static_cast<double>(data::MyUtil::GetMiningPower(c.fallback)));
    EXPECT_EQ(data::MyUtil::GetMyPickaxeData(c.owned[static_cast<size_t>(c.current)]._PickaxeCode)
                  ->_Durability,
              0)
        << "the worn-out pickaxe stays at 0";
}

// In the first case index 3 is Pickaxe_04 with one use left, and Pickaxe_03 takes over with its
// own 80 uses, not a refilled count.
INSTANTIATE_TEST_SUITE_P(
    , Wear,
    ::testing::Values(WearCase{"NextLowerOwned",
                               {{"Pickaxe_01", 0, -1},
                                {"Pickaxe_02", 0, 300},
                                {"Pickaxe_03", 2, 80},
                                {"Pickaxe_04", 0, 1}},
                               3,
                               "Pickaxe_03",
                               80},
                      WearCase{"SecondFallsToTheBasicOne",
                               {{"Pickaxe_01", 0, -1}, {"Pickaxe_02", 0, 1}},
                               1,
                               "Pickaxe_01",
                               -1},
                      // A gap in the owned pickaxes steps down to one the profile owns.
                      WearCase{"SkipsPickaxesNotOwned",
                               {{"Pickaxe_01", 0, -1}, {"Pickaxe_04", 0, 1}},
                               1,
                               "Pickaxe_01",
                               -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mining, BasicPickaxeNeverWears) {
    LoadField();
    // Three uses leave -1 untouched: it marks a pickaxe without wear and is not counted down.
    for (int i = 0; i < 3; ++i) Me().UseDurability();
    EXPECT_EQ(Me()._Durability, -1);
    EXPECT_EQ(Me()._CurrentPickaxeCode, "Pickaxe_01");
}

TEST_F(Mining, BotsMineWithTheSamePowerWhateverPickaxeTheyShow) {
    LoadField();
    Players()._MaxUserCount = 20;
    for (const int level : {1, 4, 10}) {
        // Spawn point, two offsets, pickaxe level, durability.
        for (double draw : {0.0, 0.0, 0.0, static_cast<double>(level), 700.0})
            engine.GetRandom().Script(draw);
        Player* bot = Players().MakeAnotherUser({"Bot" + std::to_string(level), "Char_03"});
        ASSERT_NE(bot, nullptr);
        // This is 0.01f widened to double, so the exact comparison holds.
        EXPECT_EQ(bot->_MiningPower, 0.009999999776482582);
        EXPECT_EQ(bot->_CurrentPickaxeCode, PickaxeCode(level));
        EXPECT_EQ(bot->_Durability, level == 1 ? -1 : 700);
    }
}

TEST_F(Mining, PictureMirrorsForHeadingsOnTheRight) {
    LoadField();
    // The limits matter: 180 still mirrors, while 0 does not.
    for (auto [heading, mirrored] : {std::pair{90.0f, true}, std::pair{180.0f, true},
                                     std::pair{0.0f, false}, std::pair{270.0f, false}}) {
        Me().SetRotate(glm::vec3(0.0f, heading, 0.0f));
        Me().FixedUpdate();
        EXPECT_EQ(Me()._Body->GetTransform().LocalScale().x, mirrored ? -1.0f : 1.0f) << heading;
    }
}

TEST_F(Mining, CharacterWalksForwardAtAReadableSpeed) {
    LoadField();
    QuietBrain();
    Player& me = Me();
    me.SetRotate(glm::vec3(0.0f));
    me.transform().SetPosition({0.0f, 0.0f, -8.0f});
    engine.Step();
    const glm::vec3 start = me.transform().Position();
    engine.RunSeconds(1.0);
    const float walked = me.transform().Position().z - start.z;
    // Char_01 has a walking speed of 4.
    EXPECT_GT(walked, 2.0f);
    // The upper bound catches a character that moves faster than its speed value, the lower one a
    // character that barely moves.
    EXPECT_LT(walked, 4.5f);
}

}  // namespace
}  // namespace dravel::field
