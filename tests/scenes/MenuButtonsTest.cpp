// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The field's column of round buttons opens each button's screen.
#include <gtest/gtest.h>

#include <string>

#include "field/FieldFixture.h"
#include "field/UIJoystick.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace dravel::scenes {
namespace {

// Presses the field's round buttons through their Button components and checks that the right
// screen appears under the main UI, then that an open screen keeps input off the field. The second
// test repeats one cycle per button: open the screen, press keys and pad, see that nothing reacts,
// destroy the screen, press again and see the field react. The rock's _HP shows mining and the
// stick's position shows steering. Both carry over between rounds, so each round puts them back.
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

// While a screen covers the field, the keys, the pad's stick and its mining
// button do nothing on the field; once it closes, they steer again.
TEST_F(MenuButtons, AnOpenScreenTakesTheKeysAndThePadFromTheField) {
    using platform::Key;
    platform::EventSystem events;
    engine.AddHook(events);
    LoadField();
    field::Stone& rock = StandAtRock();
    // A known start value, so a hit shows as anything below 100.
    rock._HP = 100;
    const auto& stick =
        *engine.GetWorld().FindPath("UI Root/Joystick")->GetComponent<field::UIJoystick>();
    platform::Input& input = engine.GetInput();
    for (const auto& [button, screen] :
         {std::pair{"MenuBtn", "EtcMenuUI(Clone)"}, std::pair{"ExchangeBtn", "ExchangeUI(Clone)"},
          std::pair{"ShopBtn", "ShopUI(Clone)"}, std::pair{"BoardBtn", "BoardUI(Clone)"}}) {
        engine.GetWorld()
            .FindPath(std::string("UI Root/") + button)
            ->GetComponent<platform::Button>()
            ->OnClick({});
        engine.Step();
        Me().transform().SetPosition(rock.transform().Position());
        // The mining check needs a target in reach: with none, an unchanged _HP would prove
        // nothing about the screen.
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Me()._Target); }, 0.2));
        input.PressKey(Key::W);
        input.PressKey(Key::PadSouth);
        input.SetPadStick({1.0f, 0.0f});
        engine.RunSeconds(0.5);
        EXPECT_EQ(stick.position, glm::vec2(0.0f)) << button;
        EXPECT_EQ(rock._HP, 100) << button;
        // Everything is let go while the screen is still open, so no held key or tilted stick
        // leaks into the half that tests the open field.
        input.ReleaseKey(Key::W);
        input.ReleaseKey(Key::PadSouth);
        input.SetPadStick({0.0f, 0.0f});
        engine.Step();
        engine.GetWorld().Destroy(*Mgr()._MainUI->Find(screen));
        engine.RunSeconds(0.3);

        Me().transform().SetPosition(rock.transform().Position());
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Me()._Target); }, 0.2));
        // One frame of pressing is enough; the 0.3 seconds that follow leave time for the hit to
        // lower _HP.
        input.PressKey(Key::PadSouth);
        engine.Step();
        input.ReleaseKey(Key::PadSouth);
        engine.RunSeconds(0.3);
        EXPECT_LT(rock._HP, 100) << "the field's mining button again, after " << button;
        // The next round expects exactly 100 again.
        rock._HP = 100;
        input.PressKey(Key::W);
        engine.Step();
        // W alone means full deflection straight up; x stays 0 because the pad's stick was centred
        // before.
        EXPECT_EQ(stick.position, glm::vec2(0.0f, 1.0f))
            << "the field's keys again, after " << button;
        input.ReleaseKey(Key::W);
        engine.RunSeconds(0.3);
    }
    // The engine belongs to the fixture and outlives the local event system, so the hook comes off
    // before that object is destroyed.
    engine.RemoveHook(events);
}

}  // namespace
}  // namespace dravel::scenes
