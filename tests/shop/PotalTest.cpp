// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "shop/Potal.h"

namespace dravel::shop {
namespace {

using data::PotalType;
using platform::GameObject;
using testing::ShopTest;

class PotalTest : public ShopTest {};

bool HasEffectAt(platform::World& world, glm::vec3 where) {
    for (const GameObject* root : world.Roots()) {
        if (root->Name() == "Effect_01(Clone)" &&
            glm::distance(root->GetTransform().Position(), where) < 1e-3f) {
            return true;
        }
    }
    return false;
}

TEST_F(PotalTest, TheFieldHasOnePortalOfEachKindAndTheInstanceOneShowsItsCost) {
    LoadField();
    for (PotalType type : {PotalType::NormalStage, PotalType::InstanceStage, PotalType::Reset}) {
        const Potal* portal = PotalOf(type).GetComponent<Potal>();
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(portal->_Type, type);
    }
    const GameObject* sign = engine.GetWorld().FindPath("WorldUI/InstanceCost");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<platform::Label>()->Text(), "Entry: 10 crystals");
}

TEST_F(PotalTest, EveryPortalSaysWhereItLeads) {
    LoadField();
    for (const auto& [name, text] :
         {std::pair{"NormalStageName", "Stage list"}, std::pair{"InstanceStageName", "Paid stage"},
          std::pair{"ResetName", "Reset stage"}}) {
        const GameObject* sign = engine.GetWorld().FindPath(std::string("WorldUI/") + name);
        ASSERT_NE(sign, nullptr) << name;
        EXPECT_EQ(sign->GetComponent<platform::Label>()->Text(), text);
    }
}

TEST_F(PotalTest, ABotThatWalksInVanishesAndNoScreenOpens) {
    LoadField();
    field::Player* bot = Players().MakeAnotherUser({"Bot", "Char_02"});
    ASSERT_NE(bot, nullptr);
    engine.Step();
    Sounds().Clear();
    WalkInto(*bot, PotalType::NormalStage);
    EXPECT_TRUE(HasEffectAt(engine.GetWorld(), bot->transform().Position()));
    engine.RunSeconds(1.0);
    EXPECT_FALSE(Players().CheckSamePlayer("Bot"));
    EXPECT_TRUE(Mgr()._MyUnit) << "the player's own character stays";
    EXPECT_EQ(Screen("UI/StageListUI"), nullptr);
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), 0u);
}

TEST_F(PotalTest, TheOwnCharacterLeavesAndTheStageListOpensHalfASecondLater) {
    LoadField();
    Sounds().Clear();
    field::Player& me = Me();
    WalkInto(me, PotalType::InstanceStage);
    EXPECT_FALSE(Mgr()._MyUnit);
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), 1u);
    EXPECT_TRUE(HasEffectAt(engine.GetWorld(), me.transform().Position()));
    engine.Step();
    EXPECT_EQ(Controllers(), 0u) << "the joystick controller left with the character";

    engine.RunSeconds(0.4);
    EXPECT_EQ(StageList(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.2));
    EXPECT_EQ(StageList()->_Type, PotalType::InstanceStage);
    EXPECT_TRUE(Screen("UI/StageListUI")->Find("UI/Instance")->ActiveSelf());
    EXPECT_FALSE(Screen("UI/StageListUI")->Find("UI/Normal")->ActiveSelf());
}

TEST_F(PotalTest, TheResetPortalOpensTheResetScreen) {
    engine.GetTemplates().Register("UI/ResetUI",
                                   [](GameObject& root) { root.AddComponent<platform::Panel>(); });
    LoadField();
    WalkInto(Me(), PotalType::Reset);
    ASSERT_TRUE(RunUntil([&] { return Screen("UI/ResetUI") != nullptr; }, 0.6));
    EXPECT_EQ(StageList(), nullptr);
    EXPECT_FALSE(Mgr()._MyUnit) << "the reset screen brings the character back itself";
}

TEST_F(PotalTest, CancellingTheListPutsTheCharacterBackOnTheSameStage) {
    LoadField({.stage = data::MyCoinType::XRP});
    WalkInto(Me(), PotalType::NormalStage);
    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.6));
    Sounds().Clear();
    Press("UI/Cancel");
    engine.Step();
    EXPECT_EQ(StageList(), nullptr);
    ASSERT_TRUE(Mgr()._MyUnit);
    EXPECT_EQ(Me()._Nick, field::testing::kNick);
    EXPECT_EQ(Controllers(), 1u);
    EXPECT_EQ(Sounds().Count("Use_Potal_01"), 1u);
    EXPECT_EQ(Profile()._StageCoinType, data::MyCoinType::XRP);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
    EXPECT_EQ(Profile()._Crystal, 1234);
}

// The pooled object of the character that left becomes a bot: the camera
// must not follow it, and finds the character again once it is back.
TEST_F(PotalTest, TheCameraWaitsWhereTheCharacterLeftUntilItIsBack) {
    LoadField();
    const platform::Camera& camera = *platform::Camera::Main(engine.GetWorld());
    field::Player& me = Me();
    WalkInto(me, PotalType::NormalStage);
    engine.RunSeconds(0.5);
    const glm::vec3 left = camera.transform().Position();

    Players()._MaxUserCount = 10;
    field::Player* stranger = Players().MakeAnotherUser({"Stranger", "Char_02"});
    ASSERT_EQ(stranger, &me) << "the pool hands the same object out again";
    stranger->transform().SetPosition({-4.0f, 0.0f, -6.0f});
    engine.RunSeconds(1.0);
    EXPECT_EQ(camera.Target(), nullptr);
    EXPECT_EQ(camera.transform().Position(), left);

    ASSERT_TRUE(RunUntil([&] { return StageList() != nullptr; }, 0.6));
    Press("UI/Cancel");
    engine.RunSeconds(1.0);
    ASSERT_TRUE(Mgr()._MyUnit);
    EXPECT_EQ(camera.Target(), &Me().gameObject());
}

}  // namespace
}  // namespace dravel::shop
