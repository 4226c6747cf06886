// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "field/MyController.h"
#include "field/UIJoystick.h"
#include "platform/input/Input.h"

namespace dravel::field {
namespace {

using testing::FieldTest;

// Checks that the keys and the joystick steer the player's own character, and that no other
// character carries a controller. Each test loads the field, sets an input and steps the engine,
// since input takes effect during a step, then reads heading and state. The helpers look their
// component up on every call instead of keeping it, because placing the character anew may change
// which object holds it.
class MyControllerTest : public FieldTest {
  protected:
    UIJoystick& Stick() {
        return *engine.GetWorld().FindWithTag("Joystick")->GetComponent<UIJoystick>();
    }
    MyController& Controller() { return *Me().gameObject().GetComponent<MyController>(); }
    float Heading() { return Me().transform().EulerAngles().y; }
};

TEST_F(MyControllerTest, TheOwnCharacterAloneCarriesOne) {
    LoadField();
    // A bot joins first, so that the count of one also shows that bots get no controller.
    Players().MakeAnotherUser({"Bot", "Char_02"});
    engine.Step();
    const auto controllers =
        engine.GetWorld().FindByName("UnitPool")->GetComponentsInChildren<MyController>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_TRUE(controllers.front()->_Player.Is(&Me()));
    EXPECT_TRUE(controllers.front()->_MyJoystick.Is(&Stick()));

    Players().MakeMyPlayer();
    engine.Step();
    EXPECT_EQ(
        engine.GetWorld().FindByName("UnitPool")->GetComponentsInChildren<MyController>().size(),
        1u)
        << "the character placed anew gets the one controller";
}

struct HeadingCase {
    const char* name;
    platform::Key key;
    float heading;

    // gtest finds this by argument lookup and prints the case name in its messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }
};

class StickHeading : public MyControllerTest, public ::testing::WithParamInterface<HeadingCase> {};

// The field camera looks straight down, its right along world +x and its top
// towards +z.
TEST_P(StickHeading, FollowsTheCamera) {
    LoadField();
    // 200 degrees is none of the expected headings, so a character that never turns fails every
    // case.
    Me().transform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    engine.GetInput().PressKey(GetParam().key);
    engine.RunFrames(2);
    EXPECT_TRUE(Controller()._ControllStart);
    EXPECT_NEAR(Heading(), GetParam().heading, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MyController, StickHeading,
                         ::testing::Values(HeadingCase{"Up", platform::Key::W, 0.0f},
                                           HeadingCase{"Right", platform::Key::D, 90.0f},
                                           HeadingCase{"Down", platform::Key::S, 180.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sideways stick position and whether it is enough to steer. The cases 0.03 and 0.04 enclose the
// edge of the dead zone.
struct DeadZoneCase {
    const char* name;
    float deflection;
    bool steers;

    friend void PrintTo(const DeadZoneCase& c, std::ostream* os) { *os << c.name; }
};

class StickDeadZone : public MyControllerTest,
                      public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(StickDeadZone, SmallDeflectionsLeaveTheMiningAlone) {
    LoadField();
    StandAtRock();
    // Mining has to be under way, or a small deflection would have nothing to leave alone.
    ASSERT_TRUE(Me().StartMining());
    const float before = Heading();
    // The deflection is along x only, which is to the right on the screen, so a stick that steers
    // gives heading 90.
    Stick().position = {GetParam().deflection, 0.0f};
    engine.Step();
    EXPECT_EQ(Controller()._ControllStart, GetParam().steers);
    EXPECT_EQ(Me()._State,
              GetParam().steers ? data::MyPlayerState::Move : data::MyPlayerState::Mining);
    EXPECT_EQ(Me()._Go, GetParam().steers);
    EXPECT_NEAR(Heading(), GetParam().steers ? 90.0f : before, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MyController, StickDeadZone,
                         ::testing::Values(DeadZoneCase{"Idle", 0.0f, false},
                                           DeadZoneCase{"InsideTheDeadZone", 0.03f, false},
                                           DeadZoneCase{"JustPastIt", 0.04f, true},
                                           DeadZoneCase{"Full", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dravel::field
