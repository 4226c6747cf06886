// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "data/MyUtil.h"
#include "field/FieldFixture.h"
#include "platform/io/JsonReader.h"
#include "scenes/ConfigScript.h"

namespace dravel::scenes {
namespace {

using field::testing::FieldTest;

// Follows the game through scene changes, pauses and quitting: logo to field, field through
// ResetScene and back, and what is saved on the way. Stored() parses the profile text in the
// preferences, so the saving tests judge what was written and not the live profile. Coin amounts
// come back from it as text such as "0.5", while the live profile holds numbers. A last test
// covers ConfigScript's screen size on its own, without the fixture.
class Scenes : public FieldTest {
  protected:
    std::optional<data::SaveUserData> Stored() {
        return platform::FromJson<data::SaveUserData>(
            engine.Prefs().GetString(data::UserMgr::kUserDataKey));
    }
};

TEST_F(Scenes, LogoLeadsToTheFieldAfterOneAndAHalfSeconds) {
    InstallServices();
    StoreProfile();
    engine.LoadSceneNow(FirstScene());
    // 1.4 seconds and then 0.2 more bracket the change at 1.5.
    engine.RunSeconds(1.4);
    EXPECT_EQ(engine.ActiveSceneName(), "LogoScene");
    engine.RunSeconds(0.2);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
    EXPECT_NE(field::MainSceneMgr::Singleton, nullptr);
}

TEST_F(Scenes, ResetReloadsTheFieldAndKeepsTheOneProfile) {
    LoadField();
    // The address is kept to show that the very same object survives the reset, not an equal copy.
    data::UserMgr* profile = &Profile();
    profile->GetCoin(data::MyCoinType::XRP, 2.5);
    engine.LoadScene("ResetScene");
    engine.Step();
    EXPECT_EQ(engine.ActiveSceneName(), "ResetScene");
    EXPECT_EQ(field::MainSceneMgr::Singleton, nullptr);
    EXPECT_EQ(data::MyUtil::GetMainUI(), nullptr) << "the shared helpers forget the old field";
    ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "MainScene"; }, 1.0));
    engine.Step();
    EXPECT_EQ(data::UserMgr::Singleton, profile);
    EXPECT_EQ(Profile()._CoinList._XRP, 2.5);
    size_t profiles = 0;
    for (platform::GameObject* root : engine.GetWorld().Roots())
        profiles += root->GetComponent<data::UserMgr>() != nullptr;
    EXPECT_EQ(profiles, 1u) << "the new scene's copy removed itself";
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
}

TEST_F(Scenes, MinedCoinsAreSavedWhenTheGamePausesOrQuits) {
    LoadField();
    Profile().GetCoin(data::MyCoinType::BTC, 0.5);
    engine.SendApplicationPause(false);
    EXPECT_EQ(Stored()->_CoinList._BTC, "0") << "resuming saves nothing";
    engine.SendApplicationPause(true);
    EXPECT_EQ(Stored()->_CoinList._BTC, "0.5");
    Profile().GetCoin(data::MyCoinType::BTC, 0.25);
    // No pause comes between, so the 0.75, which is 0.5 plus 0.25, can only have been saved by
    // quitting.
    engine.Quit();
    EXPECT_EQ(Stored()->_CoinList._BTC, "0.75");
}

TEST_F(Scenes, FirstRunProfileIsNotStoredOnQuit) {
    InstallServices();
    StartField();
    engine.Step();
    ASSERT_FALSE(Profile().HasNick());
    engine.SendApplicationPause(true);
    engine.Quit();
    EXPECT_FALSE(engine.Prefs().HasKey(data::UserMgr::kUserDataKey));
}

TEST(ConfigScript, RendersFiveHundredTwentyWideWithTheDeviceAspect) {
    // The height is cut to a whole number, not rounded: 1920 * 520 / 1080 is 924.4 and gives 924,
    // and 2960 * 520 / 1440 is 1068.9 and gives 1068.
    EXPECT_EQ(ConfigScript::SetScreenSize({1080.0f, 1920.0f}), glm::ivec2(520, 924));
    EXPECT_EQ(ConfigScript::SetScreenSize({1440.0f, 2960.0f}), glm::ivec2(520, 1068));
}

}  // namespace
}  // namespace dravel::scenes
