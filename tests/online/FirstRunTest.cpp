// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The first run on the real field scene: no stored profile, so the nickname
// screen is up, and confirming a name places the player's character.
#include <gtest/gtest.h>

#include "field/FieldFixture.h"
#include "online/SetNickUI.h"

namespace dravel::online {
namespace {

class FirstRunTest : public field::testing::FieldTest {};

TEST_F(FirstRunTest, ConfirmingANicknamePlacesTheOwnCharacter) {
    InstallServices();
    ServeAll();
    StartField();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    EXPECT_FALSE(Mgr()._MyUnit);
    platform::GameObject* screen = Mgr()._MainUI->Find("SetNickUI(Clone)");
    ASSERT_NE(screen, nullptr);

    SetNickUI& nick = *screen->GetComponent<SetNickUI>();
    nick._NickLabel->SetText(" Rocky ");
    nick.CheckNick();
    nick.TouchDone();
    engine.Step();

    ASSERT_TRUE(Mgr()._MyUnit);
    EXPECT_EQ(Me()._Nick, "Rocky");
    EXPECT_EQ(Profile()._Nick, "Rocky");
    EXPECT_NE(Mgr()._MainUI->Find("TutorialUI(Clone)"), nullptr);
    EXPECT_NE(engine.Prefs().GetString(data::UserMgr::kUserDataKey).find("\"_Nick\":\"Rocky\""),
              std::string::npos);
}

}  // namespace
}  // namespace dravel::online
