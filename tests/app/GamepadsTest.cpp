// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// A gamepad on the field, through SDL's own virtual joystick: plugged in, its
// stick steers the own character as the on-screen stick does, its buttons
// press the mining button, go back and open the settings menu, and pulling it
// out lets go of everything.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/SdlInput.h"
#include "field/FieldFixture.h"
#include "field/MyController.h"
#include "field/UIJoystick.h"
#include "platform/ui/EventSystem.h"

namespace dravel::app {
namespace {

using platform::GameObject;
using platform::Key;

class GamepadsTest : public field::testing::FieldTest {
  protected:
    GamepadsTest() { engine.AddHook(events); }
    ~GamepadsTest() override {
        Unplug();
        engine.RemoveHook(events);
    }

    // A virtual controller with every button and axis SDL names.
    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_, 0) << SDL_GetError();
        Pump();
        pad_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
        ASSERT_NE(pad_, nullptr) << "the game opened the pad";
    }
    void Unplug() {
        if (device_ < 0) return;
        SDL_JoystickDetachVirtual(device_);
        device_ = -1;
        pad_ = nullptr;
        Pump();
    }
    // Hands SDL's pending events to the game's input, as the window does, and steps.
    void Pump(int frames = 1) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) input.Handle(event, engine);
        engine.RunFrames(frames);
    }
    void Tilt(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, y);
        Pump(2);
    }
    // Presses and releases a button, a frame each way.
    void Push(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad_, button, SDL_PRESSED);
        Pump(2);
        SDL_JoystickSetVirtualButton(pad_, button, SDL_RELEASED);
        Pump(2);
    }

    field::UIJoystick& Stick() {
        return *engine.GetWorld().FindWithTag("Joystick")->GetComponent<field::UIJoystick>();
    }
    float Heading() { return Me().transform().EulerAngles().y; }
    // The screens the field opened over itself (the stage information).
    void CloseScreens() {
        for (GameObject* screen : Mgr()._MainUI->Children()) engine.GetWorld().Destroy(*screen);
        engine.Step();
    }
    GameObject& Find(const char* path) { return *engine.GetWorld().FindPath(path); }

    platform::EventSystem events;
    SdlInput input{{520, 924}};
    int device_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(GamepadsTest, LeftStickSteersAsTheOnScreenStickDoes) {
    LoadField();
    QuietBrain();
    Plug();
    struct Case {
        Sint16 x, y;
        glm::vec2 position;
        float heading;
    };
    // SDL's y grows downwards; a full corner meets the stick's circle.
    for (const Case& c : {Case{32767, 0, {1.0f, 0.0f}, 90.0f}, Case{0, -32768, {0.0f, 1.0f}, 0.0f},
                          Case{-32768, 32767, {-0.70711f, -0.70711f}, -135.0f},
                          Case{0, 16384, {0.0f, -0.5f}, 180.0f}}) {
        Tilt(c.x, c.y);
        EXPECT_NEAR(Stick().position.x, c.position.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(Stick().position.y, c.position.y, 1e-3f) << c.x << "," << c.y;
        EXPECT_TRUE(Me().gameObject().GetComponent<field::MyController>()->_ControllStart);
        EXPECT_NEAR(std::remainder(Heading() - c.heading, 360.0f), 0.0f, 0.05f);
    }
    // A stick at rest inside the dead zone leaves the character to its brain.
    Tilt(900, 0);
    EXPECT_EQ(Stick().position, glm::vec2(0.0f));
    EXPECT_FALSE(Me().gameObject().GetComponent<field::MyController>()->_ControllStart);
}

TEST_F(GamepadsTest, SouthPressesTheMiningButtonUnlessItIsCovered) {
    LoadField();
    CloseScreens();
    Plug();
    StandAtRock();
    Push(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Mgr()._LimitMining) << "the button was clicked";

    engine.RunFrames(30);
    ASSERT_FALSE(Mgr()._LimitMining);
    Find("UI Root/MiningBtn/LockMiningBtn").SetActive(true);
    Push(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Mgr()._LimitMining) << "the lock cover takes the press";
}

TEST_F(GamepadsTest, StartOpensTheSettingsMenuAndEastIsTheBackKey) {
    int made = 0;
    engine.GetTemplates().Register("UI/EtcMenuUI/EtcMenuUI", [&](GameObject&) { ++made; });
    LoadField();
    Plug();
    Push(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(made, 1);
    CloseScreens();

    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    Pump();
    EXPECT_TRUE(engine.GetInput().GetKeyDown(Key::Escape));
    EXPECT_EQ(made, 2);

    // Buttons the game has no use for press nothing.
    Push(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(engine.GetInput().GetKey(Key::PadSouth));
    EXPECT_FALSE(engine.GetInput().GetKey(Key::PadStart));
}

TEST_F(GamepadsTest, PullingThePadOutLetsGoAndPluggingItBackSteersAgain) {
    LoadField();
    QuietBrain();
    Plug();
    Tilt(32767, 0);
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    Pump();
    ASSERT_TRUE(engine.GetInput().GetKey(Key::Escape));

    Unplug();
    engine.Step();
    EXPECT_FALSE(engine.GetInput().GetKey(Key::Escape));
    EXPECT_EQ(engine.GetInput().PadStick(), glm::vec2(0.0f));
    EXPECT_EQ(Stick().position, glm::vec2(0.0f));
    EXPECT_TRUE(log.Has("Gamepad disconnected"));
    // The east button opened the settings menu, which takes the stick from the field.
    platform::GameObject* menu = Mgr()._MainUI->Find("EtcMenuUI(Clone)");
    ASSERT_NE(menu, nullptr);
    engine.GetWorld().Destroy(*menu);
    engine.Step();

    Plug();
    Tilt(-32768, 0);
    EXPECT_NEAR(Stick().position.x, -1.0f, 1e-3f);
    EXPECT_TRUE(log.Has("Gamepad connected: Virtual pad"));
}

}  // namespace
}  // namespace dravel::app
