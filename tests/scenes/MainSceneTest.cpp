// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "data/MyUtil.h"
#include "field/FieldFixture.h"
#include "market/CoinPrice.h"
#include "market/ConnectToServer.h"
#include "platform/render/Camera.h"
#include "platform/engine/ObjectPool.h"

namespace dravel::scenes {
namespace {

using field::testing::FieldTest;
using platform::GameObject;

// Starts the field and checks that the parts other code finds by path, name or tag exist, and that
// loading ends with the player's unit, exchange rates and music in place. The first test calls the
// set-up steps one by one and looks at the scene's objects. The second uses the fixture's
// LoadField and checks the state that loading leaves behind.
class MainScene : public FieldTest {};

TEST_F(MainScene, HoldsEveryPartTheFieldLooksUp) {
    InstallServices();
    // Without a stored profile the field starts as a first run, with a player who has no nick.
    StoreProfile();
    StartField();
    platform::World& world = engine.GetWorld();
    for (const char* path :
         {"UI Root/MainUI", "UI Root/Bot/TotalMoney", "UI Root/Bot/Money", "UI Root/Bot/Crystal",
          "UI Root/MiningBtn/Mining", "UI Root/MiningBtn/LockMiningBtn", "UI Root/MiningBtn/Stress",
          "UI Root/MiningBtn/Durability/Value", "UI Root/MiningBtn/Durability/Progress",
          "BG/Forest", "BG/Cave", "WorldUI", "UserMgr", "G2U", "Potal", "UI Root/LeaderBoardUI",
          "UI Root/BuffMgr/Pos"}) {
        // EXPECT rather than ASSERT, so one run lists every missing path.
        EXPECT_NE(world.FindPath(path), nullptr) << path;
    }
    for (const char* pool : {"WorldUIPool", "UnitPool", "BulletPool"}) {
        EXPECT_NE(platform::ObjectPool::Find(world, pool), nullptr) << pool;
    }
    // These are lower bounds, so the scene may gain stones or player children without failing
    // here.
    EXPECT_GE(world.FindByName("StoneMgr")->ChildCount(), 6u);
    EXPECT_GE(world.FindByName("PlayerMgr")->ChildCount(), 1u);
    EXPECT_NE(world.FindWithTag("Joystick"), nullptr);
    EXPECT_NE(world.FindByName("AutoCam")->GetComponent<platform::Camera>(), nullptr);
    GameObject* board = world.FindPath("UI Root/CoinPriceBoard");
    // The lines below dereference the board, so the test has to stop here when it is null.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetComponentsInChildren<market::CoinPrice>(true).size(), 4u);
    EXPECT_NE(board->GetComponent<market::ConnectToServer>(), nullptr);
    // Screens open on the root the renderer draws, and the loading cover is the first.
    EXPECT_EQ(data::MyUtil::GetMainUI(), world.FindPath("UI Root/MainUI"));
    EXPECT_EQ(data::MyUtil::GetMainUI()->Child(0)->Name(), "StageLoadingUI(Clone)");
    EXPECT_EQ(data::MyUtil::GetWorldUI(), world.FindByName("WorldUI"));
}

TEST_F(MainScene, LoadsWithEveryReplyAndPlacesTheOwnCharacter) {
    LoadField();
    EXPECT_TRUE(Mgr()._MyUnit);
    EXPECT_EQ(Me()._Nick, field::testing::kNick);
    // Both rates are whole numbers that double and float hold exactly, so plain equality works.
    EXPECT_EQ(Mgr()._CoinExchangeRate._BTC, 13200000.0);
    EXPECT_EQ(Profile()._CrystalExchangeRate, 6600.0f);
    EXPECT_NE(Mgr()._MainUI->Find("StageInfo(Clone)"), nullptr) << "the stage title card opens";
    EXPECT_EQ(Sounds().Music(), "BGM");
}

}  // namespace
}  // namespace dravel::scenes
