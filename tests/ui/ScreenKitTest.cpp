// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "field/UIJoystick.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/UiCamera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneRenderer.h"
#include "ui/ScreenKit.h"

namespace dravel::ui {
namespace {

using platform::GameObject;
using platform::PointerEvent;

// The loaded field with touches delivered by the event system, and a plain
// screen made of the kit's pieces under the main UI.
class ScreenKitTest : public field::testing::FieldTest {
  protected:
    // The constructor body runs after the members are built, so events is complete when it is
    // hooked in. The destructor body unhooks it before it is destroyed, as the engine belongs to
    // the base fixture and outlives it.
    ScreenKitTest() { engine.AddHook(events); }
    ~ScreenKitTest() override { engine.RemoveHook(events); }

    // Returns the panel rather than the screen's root, which callers reach through Parent(). The
    // backdrop is at 0 and the panel at 1, so tests add their own pieces at 3 to be above both.
    GameObject& OpenScreen() {
        GameObject& root = ScreenKit::Child(*Mgr()._MainUI.Get(), "Screen");
        ScreenKit::MakeScreen(root, ScreenKit::kScreenDepth);
        ScreenKit::AddBackdrop(root, "Back", 0);
        GameObject& panel =
            ScreenKit::AddSprite(root, "UI", "Panel", {0.0f, 20.0f}, {400.0f, 300.0f}, 1)
                .gameObject();
        engine.Step();
        return panel;
    }
    // Runs one frame per event, so its effects can be checked as soon as this returns and a press
    // and its release never share a frame.
    void Pointer(PointerEvent::Type type, glm::vec2 at) {
        engine.GetInput().PushPointer({type, 0, at.x, at.y});
        engine.Step();
    }
    // The result depends on the screen size set at the time, so set the size before asking for
    // points.
    glm::vec2 ScreenPointOf(const GameObject& go) {
        return glm::vec2(platform::UiCamera::From(engine.GetInput())
                             .WorldToScreenPoint(go.GetTransform().Position()));
    }
    // The point is worked out anew for the release, so the object must still exist after the
    // press.
    void Click(const GameObject& go) {
        Pointer(PointerEvent::Type::Down, ScreenPointOf(go));
        Pointer(PointerEvent::Type::Up, ScreenPointOf(go));
    }
    field::UIJoystick& Joystick() {
        return *engine.GetWorld().FindPath("UI Root/Joystick")->GetComponent<field::UIJoystick>();
    }

    platform::EventSystem events;
};

TEST_F(ScreenKitTest, TouchesOnAScreenNeverReachTheJoystickOrTheMiningButton) {
    LoadField();
    // A phone taller than the design screen: 520 x 1200 units.
    engine.GetInput().SetScreenSize(520.0f, 1200.0f);
    const GameObject& mining = *engine.GetWorld().FindPath("UI Root/MiningBtn/Mining");
    // One point on the mining button, and two within 5 pixels of the screen's edges, where a
    // backdrop sized only for the design screen would leave gaps.
    const std::array<glm::vec2, 3> points{ScreenPointOf(mining), glm::vec2(260.0f, 1195.0f),
                                          glm::vec2(5.0f, 5.0f)};

    // Without a screen the field takes them.
    Pointer(PointerEvent::Type::Down, points[1]);
    // The control case: the same touch does press the joystick when nothing covers it, so the
    // later negative checks prove that the screen stopped it.
    EXPECT_TRUE(Joystick().isPressed);
    Pointer(PointerEvent::Type::Up, points[1]);

    OpenScreen();
    for (const glm::vec2 point : points) {
        Pointer(PointerEvent::Type::Down, point);
        EXPECT_FALSE(Joystick().isPressed) << point.x << ", " << point.y;
        Pointer(PointerEvent::Type::Up, point);
        EXPECT_FALSE(Mgr()._LimitMining) << "the mining button was pressed";
    }
}

TEST_F(ScreenKitTest, TheCloseButtonDestroysItsScreenOrCallsItsHandler) {
    LoadField();
    GameObject& panel = OpenScreen();
    // The reference turns false once its object is destroyed, which makes it usable after the
    // click, when the panel and its parent are gone.
    const platform::ObjectRef screen(panel.Parent());
    const GameObject& close = ScreenKit::AddCloseButton(panel, 3).gameObject();
    EXPECT_EQ(close.Name(), "Close");
    // In the panel's top-right corner.
    EXPECT_GT(close.GetTransform().LocalPosition().x, 150.0f);
    // The panel reaches 200 units sideways and 150 upwards from its centre, so these limits allow
    // only the outermost 50 units each way.
    EXPECT_GT(close.GetTransform().LocalPosition().y, 100.0f);
    Click(close);
    EXPECT_FALSE(screen);
    // Closing takes the screen alone, not the main UI it hangs under.
    EXPECT_TRUE(Mgr()._MainUI);

    GameObject& other = OpenScreen();
    int calls = 0;
    Click(ScreenKit::AddCloseButton(other, 3, [&] { ++calls; }).gameObject());
    EXPECT_EQ(calls, 1);
    // With a handler given, the button destroys nothing itself; closing is left to the handler.
    EXPECT_NE(other.GetWorld().Find(other.Id()), nullptr);
}

TEST_F(ScreenKitTest, TabsAndSliderStepsTellWhichWasPressedAndTheSliderFollowsTheFinger) {
    LoadField();
    GameObject& panel = OpenScreen();
    std::vector<std::string> pressed;
    // Shared by the tabs and the slider's step buttons, so one list shows the order of presses
    // across both.
    const ScreenKit::SenderHandler record = [&](const GameObject& sender) {
        pressed.push_back(sender.Name());
    };
    // The first string also names the tab's object, which is how the clicks below find it.
    constexpr std::array<ScreenKit::Tab, 2> kTabs{{{"Crystal", "Btn_OK"}, {"BTC", "Btn_OK"}}};
    GameObject& row = ScreenKit::AddTabRow(panel, kTabs, {100.0f, 50.0f}, 3, record);
    int changes = 0;
    // The first callback hears of value changes, the second of presses on Plus and Minus.
    platform::Slider& slider = ScreenKit::AddSlider(
        panel, {0.0f, -60.0f}, 200.0f, 3, [&] { ++changes; }, record);
    engine.Step();

    Click(*row.Find("BTC"));
    Click(*row.Find("Crystal"));
    Click(*panel.Find("Plus"));
    Click(*panel.Find("Minus"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"BTC", "Crystal", "Plus", "Minus"}));
    EXPECT_NE(panel.Find("V"), nullptr);

    // A press at three quarters of the bar's width.
    const glm::vec2 middle = ScreenPointOf(slider.gameObject());
    const float pixelsPerUnit = platform::UiCamera::From(engine.GetInput()).PixelsPerUnit();
    // The bar spans -100 to 100 units around its middle, so 50 to the right gives (50 + 100) / 200
    // = 0.75. Pointers work in pixels, hence the factor.
    Pointer(PointerEvent::Type::Down, middle + glm::vec2(50.0f * pixelsPerUnit, 0.0f));
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    // 400 units to the left is far beyond the bar's end at -100, so the value must clamp to 0. The
    // release at the middle must not pull it back to 0.5.
    Pointer(PointerEvent::Type::Move, middle - glm::vec2(400.0f * pixelsPerUnit, 0.0f));
    Pointer(PointerEvent::Type::Up, middle);
    EXPECT_EQ(slider.Value(), 0.0f);
    // One change for the press and one for the move. The clicks on Plus and Minus only report
    // themselves and leave the value to their handler.
    EXPECT_EQ(changes, 2);
}

// A screen's dark backdrop on a phone taller than the design screen, drawn
// by the SDL renderer: it dims every pixel, corners included.
TEST_F(ScreenKitTest, BackdropCoversEveryPixelOfATallScreen) {
    const glm::ivec2 size{520, 1068};
    auto renderer =
        platform::SdlRenderer::CreateOffscreen(size, std::string(DRAVEL_ASSET_DIR) + "/sprites");
    ASSERT_NE(renderer, nullptr);
    platform::SceneRenderer scene{*renderer};
    engine.AddHook(scene);
    // Input and renderer must agree on the size, as the UI is laid out from the input's screen
    // size.
    engine.GetInput().SetScreenSize(static_cast<float>(size.x), static_cast<float>(size.y));
    LoadField();
    GameObject& root = ScreenKit::Child(*Mgr()._MainUI.Get(), "Screen");
    ScreenKit::MakeScreen(root, ScreenKit::kBlockingDepth);
    // Opaque red replaces the usual tint, so a covered pixel has one exact value whatever lies
    // beneath.
    ScreenKit::AddBackdrop(root, "Back", 0).SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    engine.Step();
    // The scene is a local object, so it must leave the engine before the test returns.
    engine.RemoveHook(scene);

    const SDL_Surface* s = renderer->Surface();
    int uncovered = 0;
    for (int y = 0; y < size.y; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be padded beyond its visible
        // pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        // The mask drops the top byte, leaving the colour alone to compare. Each mismatch adds
        // one.
        for (int x = 0; x < size.x; ++x) uncovered += (row[x] & 0xFFFFFFu) != 0xFF0000u;
    }
    EXPECT_EQ(uncovered, 0);
}

}  // namespace
}  // namespace dravel::ui
