// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The field's column of round buttons opens each button's screen.
#include <gtest/gtest.h>

#include <string>

#include "field/FieldFixture.h"
#include "platform/ui/Button.h"

namespace dravel::scenes {
namespace {

class MenuButtons : public field::testing::FieldTest {};

TEST_F(MenuButtons, EachButtonOpensItsScreenUnderTheMainUI) {
    LoadField();
    for (const auto& [button, screen] :
         {std::pair{"MenuBtn", "EtcMenuUI(Clone)"}, std::pair{"BoardBtn", "BoardUI(Clone)"}}) {
        platform::GameObject* face = engine.GetWorld().FindPath(std::string("UI Root/") + button);
        ASSERT_NE(face, nullptr) << button;
        face->GetComponent<platform::Button>()->OnClick({});
        engine.Step();
        EXPECT_NE(Mgr()._MainUI->Find(screen), nullptr) << button;
    }
}

}  // namespace
}  // namespace dravel::scenes
