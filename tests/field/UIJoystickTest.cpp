// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "field/UIJoystick.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Sprite.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using platform::Key;
using platform::PointerEvent;

// A stick laid out as the field lays it out, on a screen of twice the design
// width, so that UI units and screen pixels differ: its base ring is 150
// units high, a radius of 150 pixels.
class UIJoystickTest : public ::testing::Test {
  protected:
    // The base is 150 units across, so 75 units from centre to edge, and two pixels to a unit make
    // that 150 pixels.
    static constexpr float kRadius = 150.0f;
    static constexpr glm::vec2 kRest{-130.0f, -280.0f};  // UI units

    // Builds the stick's object tree by hand and runs one step, so each test starts with a
    // component that has already gone through its first frame. The sprites are wired before that
    // step, because the component is to find them when it starts.
    UIJoystickTest() {
        engine.GetInput().SetScreenSize(1040.0f, 1848.0f);
        engine.AddHook(events);
        platform::World& world = engine.GetWorld();
        GameObject& uiRoot = world.CreateObject("UI Root");
        GameObject& area = world.CreateObject("Joystick", &uiRoot);
        area.SetTag("Joystick");
        auto& touch = area.AddComponent<platform::Widget>();
        touch.SetSize({520.0f, 1848.0f});
        // Makes the area catch presses; a finger reaches the stick through the event system's hit
        // test on this widget.
        touch.SetRaycastTarget(true);
        GameObject& stick = world.CreateObject("Stick", &area);
        stick.GetTransform().SetLocalPosition({kRest, 0.0f});
        GameObject& base = world.CreateObject("Base", &stick);
        base.AddComponent<platform::Sprite>().SetSize({150.0f, 150.0f});
        GameObject& knob = world.CreateObject("Knob", &stick);
        auto& knobSprite = knob.AddComponent<platform::Sprite>();
        knobSprite.SetSize({70.0f, 70.0f});
        joystick = &area.AddComponent<UIJoystick>();
        joystick->baseSprite = &base;
        joystick->joystickSprite = &knobSprite;
        engine.Step();
    }
    // The hook must go while events still exists: members are destroyed after this body, events
    // before the engine.
    ~UIJoystickTest() override { engine.RemoveHook(events); }

    // Sends one event and runs one step, so a caller can check the result right away. Positions
    // are in screen pixels.
    void Pointer(PointerEvent::Type type, int id, glm::vec2 at) {
        engine.GetInput().PushPointer({type, id, at.x, at.y});
        engine.Step();
    }
    void Down(int id, glm::vec2 at) { Pointer(PointerEvent::Type::Down, id, at); }
    void Move(int id, glm::vec2 at) { Pointer(PointerEvent::Type::Move, id, at); }
    void Up(int id, glm::vec2 at) { Pointer(PointerEvent::Type::Up, id, at); }

    // Presses the keys within one step, so a diagonal arrives as one move and not as two. They
    // stay down until Let releases them.
    void Hold(std::vector<Key> keys) {
        for (Key key : keys) engine.GetInput().PressKey(key);
        engine.Step();
    }
    void Let(std::vector<Key> keys) {
        for (Key key : keys) engine.GetInput().ReleaseKey(key);
        engine.Step();
    }

    // Gives the object's place in screen pixels, the measure in which fingers are given. The name
    // must exist in the scene.
    glm::vec2 ScreenOf(const char* name) {
        const GameObject* go = engine.GetWorld().FindByName(name);
        return glm::vec2(platform::UiCamera::From(engine.GetInput())
                             .WorldToScreenPoint(go->GetTransform().Position()));
    }
    // The rest place can be used as a world position because the objects above the stick keep
    // their default transforms.
    glm::vec2 RestScreen() {
        return glm::vec2(
            platform::UiCamera::From(engine.GetInput()).WorldToScreenPoint({kRest, 0.0f}));
    }

    platform::Engine engine{3};
    platform::EventSystem events;
    UIJoystick* joystick = nullptr;
};

// The default tolerance suits stick values between -1 and 1; places on the screen are compared to
// 0.01 pixel.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(UIJoystickTest, FollowsTheFingerAndStopsAtItsRadius) {
    const glm::vec2 press{500.0f, 300.0f};
    Down(1, press);
    EXPECT_TRUE(joystick->isPressed);
    ExpectNear(ScreenOf("Base"), press, 0.01f);
    ExpectNear(joystick->position, {0.0f, 0.0f});

    // 450 pixels is three times the radius: the value stops at 1 and the knob 150 pixels from the
    // press.
    Move(1, press + glm::vec2(3.0f * kRadius, 0.0f));
    ExpectNear(joystick->position, {1.0f, 0.0f});
    ExpectNear(ScreenOf("Knob"), press + glm::vec2(kRadius, 0.0f), 0.01f);

    Move(1, press + glm::vec2(0.0f, -0.5f * kRadius));
    ExpectNear(joystick->position, {0.0f, -0.5f});

    Up(1, press);
    EXPECT_FALSE(joystick->isPressed);
    EXPECT_EQ(joystick->touchId, UIJoystick::kNoTouch);
    ExpectNear(joystick->position, {0.0f, 0.0f});
    ExpectNear(ScreenOf("Base"), RestScreen(), 0.01f);
    ExpectNear(ScreenOf("Knob"), RestScreen(), 0.01f);
}

struct LimitCase {
    const char* name;
    // True bounds the stick by a circle, false bounds each axis on its own.
    bool isNormalize;
    glm::vec2 expected;

    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class StickLimit : public UIJoystickTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StickLimit, BoundsTheDiagonal) {
    joystick->isNormalize = GetParam().isNormalize;
    const glm::vec2 press{400.0f, 500.0f};
    Down(1, press);
    // (150, 150) pixels is (1, 1) in radii, of length 1.414. The circle scales it to (0.70711,
    // 0.70711); the square leaves both axes at 1.
    Move(1, press + glm::vec2(kRadius, kRadius));
    ExpectNear(joystick->position, GetParam().expected);
    ExpectNear(ScreenOf("Knob"), press + GetParam().expected * kRadius, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(UIJoystick, StickLimit,
                         ::testing::Values(LimitCase{"Circle", true, {0.70711f, 0.70711f}},
                                           LimitCase{"Square", false, {1.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIJoystickTest, ASecondFingerChangesNothing) {
    const glm::vec2 first{300.0f, 400.0f};
    Down(1, first);
    Move(1, first + glm::vec2(0.0f, kRadius));
    const glm::vec2 other{800.0f, 900.0f};
    Down(2, other);
    Move(2, other + glm::vec2(-kRadius, 0.0f));
    // The stick keeps the id of the finger that took it, and moves or lifts of another id pass it
    // by.
    EXPECT_EQ(joystick->touchId, 1);
    ExpectNear(joystick->position, {0.0f, 1.0f});
    ExpectNear(ScreenOf("Base"), first, 0.01f);

    Up(2, other);
    EXPECT_TRUE(joystick->isPressed);
    ExpectNear(joystick->position, {0.0f, 1.0f});
    Up(1, first);
    ExpectNear(joystick->position, {0.0f, 0.0f});
}

TEST_F(UIJoystickTest, AFingerLiftedWhileTheAreaWasHiddenLetsGo) {
    Down(4, {300.0f, 400.0f});
    Move(4, {300.0f + kRadius, 400.0f});
    joystick->gameObject().SetActive(false);
    // The hidden area is not there to receive this lift. Once shown again, the stick has to notice
    // by itself that finger 4 is gone, or it would go on steering.
    Up(4, {300.0f + kRadius, 400.0f});
    joystick->gameObject().SetActive(true);
    engine.Step();
    EXPECT_FALSE(joystick->isPressed);
    ExpectNear(joystick->position, {0.0f, 0.0f});
    ExpectNear(ScreenOf("Knob"), RestScreen(), 0.01f);
}

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    bool isNormalize;
    glm::vec2 expected;

    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyboardEmulation : public UIJoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardEmulation, KeysDriveTheRestingStick) {
    joystick->isNormalize = GetParam().isNormalize;
    Hold(GetParam().keys);
    ExpectNear(joystick->position, GetParam().expected);
    // The offset counts from the resting place, as no press has moved the base.
    ExpectNear(ScreenOf("Knob"), RestScreen() + GetParam().expected * kRadius, 0.01f);
    Let(GetParam().keys);
    ExpectNear(joystick->position, {0.0f, 0.0f});
    ExpectNear(ScreenOf("Knob"), RestScreen(), 0.01f);
}

// Opposite keys sum to zero, and a diagonal follows the same circle or square limit as a finger.
// Arrow keys give nothing.
INSTANTIATE_TEST_SUITE_P(
    UIJoystick, KeyboardEmulation,
    ::testing::Values(KeyCase{"Up", {Key::W}, true, {0.0f, 1.0f}},
                      KeyCase{"Left", {Key::A}, true, {-1.0f, 0.0f}},
                      KeyCase{"Down", {Key::S}, false, {0.0f, -1.0f}},
                      KeyCase{"OppositeKeysCancel", {Key::W, Key::S}, true, {0.0f, 0.0f}},
                      KeyCase{"DiagonalOnACircle", {Key::W, Key::D}, true, {0.70711f, 0.70711f}},
                      KeyCase{"DiagonalOnASquare", {Key::S, Key::D}, false, {1.0f, -1.0f}},
                      KeyCase{"ArrowsAreNotTheStick", {Key::Up, Key::Right}, true, {0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIJoystickTest, AHeldFingerWinsOverTheKeys) {
    const glm::vec2 press{300.0f, 400.0f};
    Down(1, press);
    Move(1, press + glm::vec2(0.0f, kRadius));
    // D is pressed while the finger holds the stick and stays down, so that it takes over in the
    // same step that lifts the finger.
    Hold({Key::D});
    ExpectNear(joystick->position, {0.0f, 1.0f});
    Up(1, press);
    // The keys steer around the resting stick, not around the lifted finger.
    ExpectNear(joystick->position, {1.0f, 0.0f});
    ExpectNear(ScreenOf("Knob"), RestScreen() + glm::vec2(kRadius, 0.0f), 0.01f);
}

TEST(UIJoystickHandheld, IgnoresTheKeys) {
    platform::Engine engine{3};
    // Set before the component exists, so that it starts as on a handheld. No sprites are wired
    // here; the test checks the value, not the picture.
    engine.GetInput().SetHandheld(true);
    GameObject& area = engine.GetWorld().CreateObject("Joystick");
    UIJoystick& joystick = area.AddComponent<UIJoystick>();
    engine.Step();
    engine.GetInput().PressKey(Key::W);
    engine.Step();
    EXPECT_FALSE(joystick.isKeyboardEmulation);
    EXPECT_EQ(joystick.position, glm::vec2(0.0f));
}

struct PadCase {
    const char* name;
    glm::vec2 stick;
    bool isNormalize;
    glm::vec2 expected;

    friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }
};

class GamepadEmulation : public UIJoystickTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(GamepadEmulation, PadStickPushesTheKnobAsAFingerWould) {
    joystick->isNormalize = GetParam().isNormalize;
    engine.GetInput().SetPadStick(GetParam().stick);
    engine.Step();
    ExpectNear(joystick->position, GetParam().expected);
    ExpectNear(ScreenOf("Knob"), RestScreen() + GetParam().expected * kRadius, 0.01f);
    engine.GetInput().SetPadStick({0.0f, 0.0f});
    engine.Step();
    ExpectNear(joystick->position, {0.0f, 0.0f});
    ExpectNear(ScreenOf("Knob"), RestScreen(), 0.01f);
}

// The dead zone ends between 0.03 and 0.04. Past it the value is passed on as it is: 0.04 stays
// 0.04 and is not rescaled to start from 0.
INSTANTIATE_TEST_SUITE_P(
    UIJoystick, GamepadEmulation,
    ::testing::Values(PadCase{"Half", {0.4f, -0.3f}, true, {0.4f, -0.3f}},
                      PadCase{"CornerOnACircle", {1.0f, 1.0f}, true, {0.70711f, 0.70711f}},
                      PadCase{"CornerOnASquare", {-1.0f, 1.0f}, false, {-1.0f, 1.0f}},
                      PadCase{"InsideTheDeadZone", {0.03f, 0.0f}, true, {0.0f, 0.0f}},
                      PadCase{"JustPastTheDeadZone", {0.04f, 0.0f}, true, {0.04f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIJoystickTest, FingerWinsOverThePadAndThePadOverTheKeys) {
    Hold({Key::W});
    // W is still down here; a pushed pad overrides it, and lifting the finger later gives the
    // stick back to the pad.
    engine.GetInput().SetPadStick({1.0f, 0.0f});
    engine.Step();
    ExpectNear(joystick->position, {1.0f, 0.0f});

    const glm::vec2 press{500.0f, 300.0f};
    Down(1, press);
    Move(1, press + glm::vec2(0.0f, -kRadius));
    ExpectNear(joystick->position, {0.0f, -1.0f});
    ExpectNear(ScreenOf("Base"), press, 0.01f);
    Up(1, press);
    ExpectNear(joystick->position, {1.0f, 0.0f});

    // A pad resting a little off centre leaves the keys their say.
    engine.GetInput().SetPadStick({0.01f, -0.02f});
    // The offset is about 0.022 long, inside the dead zone. Two steps are run before the keys are
    // expected to steer.
    engine.Step();
    engine.Step();
    ExpectNear(joystick->position, {0.0f, 1.0f});
}

TEST_F(UIJoystickTest, PadSteersOnAHandheldToo) {
    engine.GetInput().SetHandheld(true);
    // The stick is already running, so turning it off and on makes it take up the handheld
    // setting; D then has no effect.
    joystick->gameObject().SetActive(false);
    joystick->gameObject().SetActive(true);
    Hold({Key::D});
    ExpectNear(joystick->position, {0.0f, 0.0f});
    engine.GetInput().SetPadStick({0.0f, 0.5f});
    engine.Step();
    ExpectNear(joystick->position, {0.0f, 0.5f});
}

// A screen over the field takes keys and pad from the stick; the field gets
// them back when it closes.
TEST_F(UIJoystickTest, AScreenOverTheStickStopsKeysAndPadSteering) {
    Hold({Key::D});
    ExpectNear(joystick->position, {1.0f, 0.0f});
    // Created after the joystick under the same root and given a raycast target, so it lies over
    // the touch area and covers it.
    GameObject& screen =
        engine.GetWorld().CreateObject("Screen", engine.GetWorld().FindByName("UI Root"));
    auto& backdrop = screen.AddComponent<platform::Widget>();
    backdrop.SetSize({520.0f, 1848.0f});
    backdrop.SetRaycastTarget(true);
    engine.Step();
    ExpectNear(joystick->position, {0.0f, 0.0f});
    ExpectNear(ScreenOf("Knob"), RestScreen(), 0.01f);
    // A pad pushed while covered changes nothing now, but its state is kept and applies in the
    // first step after closing.
    engine.GetInput().SetPadStick({0.0f, 1.0f});
    engine.Step();
    ExpectNear(joystick->position, {0.0f, 0.0f});

    screen.SetActive(false);
    engine.Step();
    ExpectNear(joystick->position, {0.0f, 1.0f});  // the pad wins over the keys
    // D was not released in between, so centring the pad hands the stick back to the keys.
    engine.GetInput().SetPadStick({0.0f, 0.0f});
    engine.Step();
    engine.Step();
    ExpectNear(joystick->position, {1.0f, 0.0f});
}

}  // namespace
}  // namespace dravel::field
