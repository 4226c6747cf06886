// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

namespace dravel::platform::testing {
namespace {

// Records the pointer events its object receives.
struct PointerLog : Component {
    // Not owned; the fixture's log has to outlive the calls made to this component.
    std::vector<std::string>* log;
    std::string name;
    PointerLog(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnPress(bool pressed, const PointerEventData& d) override {
        log->push_back(name + (pressed ? ":down#" : ":up#") + std::to_string(d.touchId));
    }
    void OnClick(const PointerEventData& d) override {
        log->push_back(name + ":click#" + std::to_string(d.touchId));
    }
    void OnDrag(const PointerEventData&) override { log->push_back(name + ":drag"); }
};

class EventSystemTest : public EngineTest {
  protected:
    static constexpr glm::vec2 kCenter{260.0f, 462.0f};  // UI (0, 0) on a 520 × 924 screen

    void SetUp() override {
        engine.AddHook(events);
        uiRoot = &Make("UI Root");
    }
    // The event system is a member of this fixture and is destroyed before the base fixture's
    // members, so the engine must let go of it first.
    void TearDown() override { engine.RemoveHook(events); }

    // Makes a 100 by 100 widget that can be hit and logs under its own name. The position is
    // relative to the parent, and depth decides which of several overlapping widgets is on top.
    GameObject& Target(const std::string& name, GameObject& parent, int depth, glm::vec2 pos = {}) {
        GameObject& go = Make(name, &parent);
        go.GetTransform().SetLocalPosition({pos, 0.0f});
        auto& sprite = go.AddComponent<Sprite>();
        sprite.SetSize({100.0f, 100.0f});
        sprite.SetDepth(depth);
        sprite.SetRaycastTarget(true);
        go.AddComponent<PointerLog>(&log, name);
        return go;
    }
    void Pointer(PointerEvent::Type type, int id, glm::vec2 at = kCenter) {
        // The event is only queued here; the step delivers it. Each call therefore takes one whole
        // frame.
        engine.GetInput().PushPointer({type, id, at.x, at.y});
        engine.Step();
    }
    void Tap(int id = 0, glm::vec2 at = kCenter) {
        Pointer(PointerEvent::Type::Down, id, at);
        Pointer(PointerEvent::Type::Up, id, at);
    }

    EventSystem events;
    GameObject* uiRoot = nullptr;
    std::vector<std::string> log;
};

// Both widgets cover the centre, and the deeper number wins every event of the tap. The release is
// reported before the click.
TEST_F(EventSystemTest, TopMostOverlappingWidgetTakesTheWholeTap) {
    GameObject& screen = Make("Screen", uiRoot);
    Target("Low", screen, 0);
    Target("High", screen, 5);
    Tap(0);
    EXPECT_EQ(log, (std::vector<std::string>{"High:down#0", "High:up#0", "High:click#0"}));
}

TEST_F(EventSystemTest, InactiveAndNonTargetWidgetsAreSkipped) {
    GameObject& screen = Make("Screen", uiRoot);
    Target("Low", screen, 0);
    GameObject& high = Target("High", screen, 5);
    high.SetActive(false);
    GameObject& glass = Target("Glass", screen, 9);
    // Glass lies on top and is active, but it is no raycast target, so the tap passes through it.
    // High is skipped for being inactive, which leaves Low.
    glass.GetComponent<Sprite>()->SetRaycastTarget(false);
    Tap(0);
    EXPECT_EQ(log, (std::vector<std::string>{"Low:down#0", "Low:up#0", "Low:click#0"}));
}

TEST_F(EventSystemTest, LaterScreensAndPanelsDrawAndHitAboveEarlierOnes) {
    GameObject& hud = Make("Hud", uiRoot);
    Target("HudButton", hud, 50);
    GameObject& popup = Make("Popup", uiRoot);
    Target("PopupButton", popup, 0);
    // The popup's button wins with depth 0 against 50, because a later screen under the root lies
    // above an earlier one whatever the sprite depths are.
    EXPECT_EQ(events.HitTest(engine, kCenter)->Name(), "PopupButton");

    // Inside one screen, a panel group with a higher depth covers another.
    GameObject& main = Make("MainUI", uiRoot);
    GameObject& front = Make("Front", &main);
    // Front is made first and its button has depth 0 against 99, so only the higher panel depth, 3
    // against 1, can put it on top.
    front.AddComponent<Panel>().SetDepth(3);
    Target("FrontButton", front, 0);
    GameObject& back = Make("Back", &main);
    back.AddComponent<Panel>().SetDepth(1);
    Target("BackButton", back, 99);
    EXPECT_EQ(events.HitTest(engine, kCenter)->Name(), "FrontButton");
}

TEST_F(EventSystemTest, EachTouchIdIsFollowedOnItsOwn) {
    GameObject& screen = Make("Screen", uiRoot);
    Target("Left", screen, 0, {-150.0f, 0.0f});
    Target("Right", screen, 0, {150.0f, 0.0f});
    // Interface and screen units match on this screen, so the left widget's centre is at 260 - 150
    // = 110 across.
    const glm::vec2 left = kCenter + glm::vec2(-150.0f, 0.0f);
    const glm::vec2 right = kCenter + glm::vec2(150.0f, 0.0f);
    Pointer(PointerEvent::Type::Down, 1, left);
    Pointer(PointerEvent::Type::Down, 2, right);
    EXPECT_EQ(events.TouchPosition(1), left);
    // Finger 3 was never down: its release reaches nobody.
    Pointer(PointerEvent::Type::Up, 3, left);
    // The touches end in the opposite order to their start, and each release must still find the
    // widget its own finger pressed.
    Pointer(PointerEvent::Type::Up, 2, right);
    Pointer(PointerEvent::Type::Up, 1, left);
    // A finished touch is forgotten, so it has no position any more.
    EXPECT_FALSE(events.TouchPosition(1).has_value());
    EXPECT_EQ(log, (std::vector<std::string>{"Left:down#1", "Right:down#2", "Right:up#2",
                                             "Right:click#2", "Left:up#1", "Left:click#1"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedWidgetIsNoClickAndDragsBubbleUp) {
    GameObject& screen = Make("Screen", uiRoot);
    // The screen has no sprite and cannot be hit itself. Whatever it logs has been passed up from
    // the item, which here is the drag but neither the press nor the release.
    screen.AddComponent<PointerLog>(&log, "Screen");
    Target("Item", screen, 0);
    Pointer(PointerEvent::Type::Down, 0);
    // Far outside the item, yet the item still gets the drag and later the release, because the
    // touch stays with the widget it pressed. Only the click is lost.
    Pointer(PointerEvent::Type::Move, 0, kCenter + glm::vec2(200.0f, 0.0f));
    // Read once the frame is over, the delta is zero although the pointer moved 200 in it.
    EXPECT_EQ(events.DragDelta(), glm::vec2(0.0f));
    Pointer(PointerEvent::Type::Up, 0, kCenter + glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(log,
              (std::vector<std::string>{"Item:down#0", "Item:drag", "Screen:drag", "Item:up#0"}));
}

TEST_F(EventSystemTest, PressSelectsWhatItHitsAndEmptySpaceClearsIt) {
    GameObject& screen = Make("Screen", uiRoot);
    GameObject& item = Target("Item", screen, 0);
    Pointer(PointerEvent::Type::Down, 0);
    EXPECT_EQ(events.Selected(), &item);
    // The hit point is in interface coordinates: the screen's centre, (260, 462), reads as the
    // origin.
    EXPECT_EQ(events.LastHitPoint(), glm::vec3(0.0f));
    Pointer(PointerEvent::Type::Up, 0);
    // A corner with no widget under it, so this press clears the selection that outlived the first
    // release.
    Tap(0, {10.0f, 10.0f});
    EXPECT_EQ(events.Selected(), nullptr);
}

}  // namespace
}  // namespace dravel::platform::testing
