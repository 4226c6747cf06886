// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace dravel::shop {
namespace {

using data::MyCoinType;
using data::PotalType;
using field::testing::UiRect;
using platform::GameObject;
using testing::ShopTest;

// Covers the list of stages that the stage portals open, and the title card shown when a field
// loads. SetPotalType picks the normal or the paid list; pressing an entry writes the stage, the
// mode and any cost to the profile, shows a loading cover and reloads the field by way of
// ResetScene. Tests of a stage change follow that path with Open, Press and ReachReloadedField, in
// that order, and check the profile along the way.
constexpr std::int64_t kCrystals = 1234;  // the stored profile's

class StageListUITest : public ShopTest {
  protected:
    // The list as a portal of that type opens it.
    StageListUI& Open(PotalType type) {
        GameObject* screen =
            data::SimpleScript::MakeObjectWithParent("UI/StageListUI", Mgr()._MainUI.Get());
        // The type is set before the first step, so the list already knows it when it starts.
        screen->GetComponent<StageListUI>()->SetPotalType(type);
        engine.Step();
        return *StageList();
    }
    std::string LabelText(std::string_view path) {
        return Screen("UI/StageListUI")->Find(path)->GetComponent<platform::Label>()->Text();
    }
    // Steps through the stepping-stone scene until the field has loaded again.
    void ReachReloadedField() {
        EXPECT_NE(Screen("UI/ResetSceneUI"), nullptr) << "the loading cover shows first";
        // MainScene is still active here, so ResetScene must be caught first; otherwise the next
        // wait would end at once on the old field.
        ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "ResetScene"; }, 1.0));
        ASSERT_TRUE(RunUntil([&] { return engine.ActiveSceneName() == "MainScene"; }, 1.0));
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    }
    GameObject* TitleCard() { return Screen("UI/StageInfo"); }
};

TEST_F(StageListUITest, ThePaidListShowsTheCostAndTheCrystals) {
    LoadField();
    Sounds().Clear();
    Open(PotalType::InstanceStage);
    EXPECT_EQ(Sounds().Count("Open_UI_01"), 1u);
    EXPECT_EQ(StageList()->_InstanceStageCost, 10);
    EXPECT_EQ(LabelText("UI/Instance/Cost"), "Entry: 10 crystals");
    EXPECT_EQ(LabelText("UI/Crystal"), "1,234");
}

TEST_F(StageListUITest, TheNormalListMarksTheStageBeingPlayedUnlessItIsPaid) {
    LoadField({.stage = MyCoinType::ETH});
    Open(PotalType::NormalStage);
    const GameObject* here = Screen("UI/StageListUI")->Find("UI/Normal/Here");
    const GameObject* entry = Screen("UI/StageListUI")->Find("UI/Normal/List/ETH");
    EXPECT_TRUE(here->ActiveSelf());
    EXPECT_EQ(here->GetTransform().Position(), entry->GetTransform().Position());

    Profile()._IsInstanceMode = true;
    // Setting the type again makes the open list work out the marker anew from the changed flag,
    // with no step needed.
    StageList()->SetPotalType(PotalType::NormalStage);
    EXPECT_FALSE(here->ActiveSelf());
}

TEST_F(StageListUITest, APaidStageCostsItsCrystalsOnceAndIsPlayedAlone) {
    // The three bots are stored before the field loads; without them the lone player below would
    // prove nothing.
    StoreRoster({{{"Bot_A", "Char_02"}, {"Bot_B", "Char_03"}, {"Bot_C", "Char_04"}}});
    LoadField();
    Open(PotalType::InstanceStage);
    Press("UI/Instance/List/ETC");
    // A second press before any step must do nothing: 1234 - 10 = 1224 rather than 1214, and the
    // stage stays ETC.
    Press("UI/Instance/List/XRP");
    EXPECT_EQ(Profile()._Crystal, kCrystals - 10);
    EXPECT_TRUE(Profile()._IsInstanceMode);
    EXPECT_EQ(Profile()._StageCoinType, MyCoinType::ETC);

    ReachReloadedField();
    engine.RunSeconds(3.0);
    ASSERT_EQ(Players()._CurrentPlayerList.size(), 1u) << "no bot joins a paid stage";
    EXPECT_TRUE(Players()._CurrentPlayerList.front().Is(&Me()));
    EXPECT_EQ(Stones()._CurrentStoneList.front()->GetComponent<field::Stone>()->_CoinType,
              MyCoinType::ETC);
    // Loading the paid stage doesn't charge for it a second time.
    EXPECT_EQ(Profile()._Crystal, kCrystals - 10);
}

TEST_F(StageListUITest, TheTitleCardTellsTheStageAndTheMode) {
    LoadField({.stage = MyCoinType::XRP});
    ASSERT_NE(TitleCard(), nullptr);
    EXPECT_EQ(TitleCard()->Find("UI/Title")->GetComponent<platform::Label>()->Text(),
              "Ripple Forest");
    EXPECT_TRUE(TitleCard()->Find("UI/Normal")->ActiveSelf());
    EXPECT_FALSE(TitleCard()->Find("UI/Instance")->ActiveSelf());

    Open(PotalType::InstanceStage);
    Press("UI/Instance/List/ETC");
    ReachReloadedField();
    // The reload makes a new card, so it is looked up again instead of kept from before.
    ASSERT_NE(TitleCard(), nullptr);
    EXPECT_EQ(TitleCard()->Find("UI/Title")->GetComponent<platform::Label>()->Text(),
              "Ethereum Classic Cave");
    EXPECT_FALSE(TitleCard()->Find("UI/Normal")->ActiveSelf());
    EXPECT_TRUE(TitleCard()->Find("UI/Instance")->ActiveSelf());
    EXPECT_TRUE(engine.GetWorld().FindByName("Cave")->ActiveSelf());
}

TEST_F(StageListUITest, TooFewCrystalsChangeNothing) {
    LoadField();
    // One crystal short of the entry cost of 10.
    Profile()._Crystal = 9;
    Open(PotalType::InstanceStage);
    Press("UI/Instance/List/ETH");
    engine.RunSeconds(0.5);
    EXPECT_EQ(Profile()._Crystal, 9);
    EXPECT_FALSE(Profile()._IsInstanceMode);
    EXPECT_EQ(Profile()._StageCoinType, MyCoinType::BTC);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
    EXPECT_NE(StageList(), nullptr) << "the list stays open";
}

TEST_F(StageListUITest, TheStageBeingPlayedReloadsFromTheNormalListForNothing) {
    LoadField({.stage = MyCoinType::BTC});
    // The flag makes BTC count as a paid stage being played. Choosing the same coin from the
    // normal list must still reload, clear the flag and leave all 1234 crystals.
    Profile()._IsInstanceMode = true;
    Open(PotalType::NormalStage);
    Press("UI/Normal/List/BTC");
    EXPECT_EQ(Profile()._Crystal, kCrystals);
    EXPECT_FALSE(Profile()._IsInstanceMode);
    ReachReloadedField();
    EXPECT_EQ(Profile()._StageCoinType, MyCoinType::BTC);
    EXPECT_EQ(Profile()._Crystal, kCrystals);
    ASSERT_NE(TitleCard(), nullptr);
    EXPECT_TRUE(TitleCard()->Find("UI/Normal")->ActiveSelf());
}

TEST_F(StageListUITest, AButtonThatNamesNoCoinIsLoggedAndIgnored) {
    LoadField();
    StageListUI& list = Open(PotalType::NormalStage);
    // GotoStage takes the stage from the name of the object it is given, and DOGE matches none.
    // The call is made directly because Press needs a button that is on the list.
    const GameObject& stray = engine.GetWorld().CreateObject("DOGE");
    list.GotoStage(stray);
    EXPECT_TRUE(log.Has("No stage is named DOGE"));
    EXPECT_EQ(Profile()._StageCoinType, MyCoinType::BTC);
    engine.RunSeconds(0.5);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
}

TEST_F(StageListUITest, StageNamesStayClearOfTheirCoinIcons) {
    LoadField();
    // Comes in by the portal itself, unlike Open, so the list is checked as a player gets it.
    WalkInto(Me(), data::PotalType::NormalStage);
    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.6));
    for (const char* coin : {"BTC", "ETH", "ETC", "XRP"}) {
        const GameObject& button =
            *Screen("UI/StageListUI")->Find(std::string("UI/Normal/List/") + coin);
        EXPECT_FALSE(UiRect(*button.Find("Label")).Overlaps(UiRect(*button.Find("Icon")))) << coin;
    }
}

// The stage's title card opens as the field loads: it covers none of the
// price board, the buff icon, the ranking and the menu buttons.
TEST_F(StageListUITest, StageTitleCardCoversNothingOfTheFieldScreen) {
    // The buffed profile puts the buff icon on the screen, so it is among the parts compared.
    LoadField(field::testing::kBuffed);
    const GameObject* card = Screen("UI/StageInfo");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Find("UI/Back"), nullptr);
    const platform::RenderRect banner = UiRect(*card->Find("UI/Back"));
    const std::vector<const GameObject*> parts = HudParts();
    // Asks for at least the four kinds of parts named above, so that an empty or short list can't
    // pass the loop unnoticed.
    ASSERT_GE(parts.size(), 4u);
    for (const GameObject* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(banner.Overlaps(UiRect(*part)))
            << part->Name() << " of " << part->Parent()->Name();
    }
}

}  // namespace
}  // namespace dravel::shop
