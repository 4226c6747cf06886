// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The first run on the real field scene: no stored profile, so the nickname
// screen is up, and confirming a name places the player's character.
#include <gtest/gtest.h>

#include <string>

#include "field/FieldFixture.h"
#include "online/SetNickUI.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/UiCamera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Sprite.h"

namespace dravel::online {
namespace {

// Drives the nickname screen in two ways: by calling its own methods, and by pushing taps, text
// and keys while an event system and a recording renderer are hooked into the engine. In both, the
// services are installed and the replies served before StartField, and input is given only once
// Loaded() holds. The outcome is read from the manager, the profile, the preference store and the
// recorded draw commands.
class FirstRunTest : public field::testing::FieldTest {};

TEST_F(FirstRunTest, ConfirmingANicknamePlacesTheOwnCharacter) {
    InstallServices();
    ServeAll();
    StartField();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    // The field is loaded but holds no character of the player's yet; that waits for the name.
    EXPECT_FALSE(Mgr()._MyUnit);
    platform::GameObject* screen = Mgr()._MainUI->Find("SetNickUI(Clone)");
    ASSERT_NE(screen, nullptr);

    SetNickUI& nick = *screen->GetComponent<SetNickUI>();
    // The blanks at both ends must be gone in the unit, the profile and the store alike.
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

// The nickname screen as a player meets it: taps and keys through the event
// system, and what the frame draws.
class NicknameScreen : public field::testing::FieldTest {
  protected:
    NicknameScreen() {
        engine.AddHook(events);
        engine.AddHook(scene);
    }
    // The hooks are members of this class and are destroyed before the engine, which the base
    // owns, so they have to be taken out here.
    ~NicknameScreen() override {
        engine.RemoveHook(scene);
        engine.RemoveHook(events);
    }
    // Runs a single frame, so the stage is still loading on return and the loading cover can be
    // examined. Tests that give input wait for Loaded() themselves.
    void StartFirstRun() {
        InstallServices();
        ServeAll();
        StartField();
        engine.Step();
    }
    platform::GameObject& Part(const std::string& path) {
        return *Mgr()._MainUI->Find("SetNickUI(Clone)/" + path);
    }
    SetNickUI& Screen() {
        return *Mgr()._MainUI->Find("SetNickUI(Clone)")->GetComponent<SetNickUI>();
    }
    platform::TextInput& Input() { return *Screen()._NickLabel.Get(); }
    // Press and release go to the same point in separate frames, so the event system sees a whole
    // click. The point is the target's world position projected to the screen by the UI camera.
    void Tap(const platform::GameObject& target) {
        const glm::vec3 at = platform::UiCamera::From(engine.GetInput())
                                 .WorldToScreenPoint(target.GetTransform().Position());
        engine.GetInput().PushPointer({platform::PointerEvent::Type::Down, 0, at.x, at.y});
        engine.Step();
        engine.GetInput().PushPointer({platform::PointerEvent::Type::Up, 0, at.x, at.y});
        engine.Step();
    }
    void Type(std::string_view text) {
        engine.GetInput().PushText(text);
        engine.Step();
    }
    void Enter() {
        engine.GetInput().PressKey(platform::Key::Enter);
        engine.Step();
        // Released again so that a later Enter counts as a new press.
        engine.GetInput().ReleaseKey(platform::Key::Enter);
        engine.Step();
    }
    // Where a text is drawn in this frame's order; -1 when it is not drawn.
    int DrawOrder(const std::string& text) const {
        const auto& commands = renderer.Commands();
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].kind == platform::NullRenderer::Command::Kind::Text &&
                commands[i].name == text)
                return static_cast<int>(i);
        }
        return -1;
    }
    // The box of the first alert under the main UI, or null when no alert is open.
    const platform::GameObject* AlertBox() {
        for (platform::GameObject* child : Mgr()._MainUI->Children()) {
            if (child->Name() == "AlertUI(Clone)") return child->Find("Panel/UI/RedUI");
        }
        return nullptr;
    }

    platform::EventSystem events;
    // Must stay above `scene`, which is constructed from it: members are built in the order of
    // their declaration.
    platform::NullRenderer renderer;
    platform::SceneRenderer scene{renderer};
};

TEST_F(NicknameScreen, StaysUnderTheLoadingCoverUntilTheStageIsReady) {
    StartFirstRun();
    // Later commands paint over earlier ones, so the cover on top has the greater index. A cover
    // that is not drawn gives -1 and fails here.
    EXPECT_GT(DrawOrder("Loading, please wait a moment."), DrawOrder("Choose your nickname"));
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    // Draws one more frame after loading, so that the commands read below no longer show the
    // cover.
    engine.Step();
    EXPECT_EQ(DrawOrder("Loading, please wait a moment."), -1);
    EXPECT_GE(DrawOrder("Choose your nickname"), 0);
}

// "광" typed, "부" still composing: OK takes the whole name.
TEST_F(NicknameScreen, OkTakesTheSyllableStillInComposition) {
    StartFirstRun();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    Type("광");
    // Composition text is not yet part of the typed text, so the tap on OK has to bring it in: "광"
    // and "부" give "광부".
    engine.GetInput().SetComposition("부");
    Tap(Part("UI/OK"));
    EXPECT_TRUE(Part("CheckUI").ActiveSelf());
    EXPECT_EQ(Screen()._Nick, "광부");
}

TEST_F(NicknameScreen, InputKeepsTheFocusThroughARefusalAndEnterConfirms) {
    StartFirstRun();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5.0));
    EXPECT_TRUE(Input().IsFocused()) << "focused when the screen opens";
    Type("광");
    // One syllable is refused; the second one typed below makes the name acceptable.
    Tap(Part("UI/OK"));
    ASSERT_NE(AlertBox(), nullptr);
    EXPECT_TRUE(Input().IsFocused()) << "still focused after the refusal";
    const auto* box = AlertBox()->GetComponent<platform::Sprite>();
    // Boxes centred on their positions do not overlap vertically when the centres are at least
    // half the summed heights apart. Heights of 100 and 40, for instance, need a distance of 70.
    const float apart =
        std::abs(AlertBox()->GetTransform().Position().y - Input().transform().Position().y);
    EXPECT_GE(apart, (box->Size().y + Input().Size().y) / 2.0f) << "the alert covers the name";

    // Typed without tapping the field again, so it reaches the name only if the focus was really
    // kept.
    Type("부");
    Enter();
    EXPECT_TRUE(Part("CheckUI").ActiveSelf());
    EXPECT_EQ(Screen()._Nick, "광부");
}

}  // namespace
}  // namespace dravel::online
