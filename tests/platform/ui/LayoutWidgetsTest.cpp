// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/ui/CenterList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Slider.h"

namespace dravel::platform::testing {
namespace {

// Drives a grid, a slider and a centring list through the engine's frame loop and checks where
// they put their children and what they report. SetUp hooks in the event system and makes the root
// object that the widgets hang under. Pointer queues one event and steps one frame, so the speed
// of a gesture depends on how many calls it is spread over. TearDown unhooks the event system,
// which is a member of the fixture, before it is destroyed.
class LayoutWidgets : public EngineTest {
  protected:
    void SetUp() override {
        engine.AddHook(events);
        uiRoot = &Make("UI Root");
    }
    void TearDown() override { engine.RemoveHook(events); }
    void Pointer(PointerEvent::Type type, glm::vec2 at) {
        engine.GetInput().PushPointer({type, 0, at.x, at.y});
        engine.Step();
    }

    EventSystem events;
    GameObject* uiRoot = nullptr;
};

TEST_F(LayoutWidgets, GridFillsRowsAndRelaysWhenChildrenChange) {
    GameObject& go = Make("Grid", uiRoot);
    Grid& grid = go.AddComponent<Grid>();
    grid.SetCellSize({100.0f, 50.0f});
    grid.SetColumns(2);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(&Make("Cell" + std::to_string(i), &go));
    engine.Step();
    EXPECT_EQ(cells[1]->GetTransform().LocalPosition(), glm::vec3(100.0f, 0.0f, 0.0f));
    // With two columns, index 2 wraps to column 0 of row 1. Rows grow downwards, so y is -1 × 50.
    EXPECT_EQ(cells[2]->GetTransform().LocalPosition(), glm::vec3(0.0f, -50.0f, 0.0f));
    // An inactive child gives up its slot: the next frame lays out the active cells only, and cell
    // 1 moves from x 100 to 0.
    cells[0]->SetActive(false);
    engine.Step();
    EXPECT_EQ(cells[1]->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 0.0f));
    // Reposition lays out at once, without a frame. The two active cells stand 100 apart, so
    // centring puts the first at -50.
    grid.SetCentered(true);
    grid.Reposition();
    EXPECT_EQ(cells[1]->GetTransform().LocalPosition(), glm::vec3(-50.0f, 0.0f, 0.0f));
}

TEST_F(LayoutWidgets, SliderTakesItsValueFromThePointer) {
    GameObject& go = Make("Volume", uiRoot);
    go.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    Slider& slider = go.AddComponent<Slider>();
    slider.SetSize({200.0f, 40.0f});
    std::vector<float> changes;
    slider.SetOnValueChanged([&](float v) { changes.push_back(v); });
    // The bar spans UI x 0..200, screen x 260..460.
    Pointer(PointerEvent::Type::Down, {310.0f, 462.0f});
    // (310 - 260) / 200 = 0.25.
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    // The press keeps hold of the slider, so a move beyond the bar's end at 460 still counts and
    // is clamped to 1.
    Pointer(PointerEvent::Type::Move, {600.0f, 462.0f});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Pointer(PointerEvent::Type::Up, {600.0f, 462.0f});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(LayoutWidgets, CenterListSettlesOnTheNearestChildAndReportsIt) {
    GameObject& go = Make("Stages", uiRoot);
    CenterList& list = go.AddComponent<CenterList>();
    list.SetSize({520.0f, 200.0f});
    list.SetSpacing(200.0f);
    std::vector<std::string> reported;
    list.SetOnCenter([&](GameObject& child) { reported.push_back(child.Name()); });
    for (const char* name : {"BTC", "ETH", "ETC"}) Make(name, &go);
    engine.RunFrames(30);
    EXPECT_EQ(reported, std::vector<std::string>{"BTC"});

    // Drag 260 pixels to the left: the row moves, and on release it settles on ETH.
    Pointer(PointerEvent::Type::Down, {400.0f, 462.0f});
    Pointer(PointerEvent::Type::Move, {140.0f, 462.0f});
    // ETH stands at 200 while BTC is centred, and 200 - 260 = -60. That is nearer the middle than
    // BTC at -260 or ETC at 140.
    EXPECT_FLOAT_EQ(go.Find("ETH")->GetTransform().LocalPosition().x, -60.0f);
    Pointer(PointerEvent::Type::Up, {140.0f, 462.0f});
    engine.RunFrames(45);
    EXPECT_EQ(reported, (std::vector<std::string>{"BTC", "ETH"}));
    EXPECT_EQ(list.Centered()->Name(), "ETH");
    EXPECT_FLOAT_EQ(go.Find("ETC")->GetTransform().LocalPosition().x, 200.0f);

    list.CenterOn(2);
    engine.RunFrames(45);
    EXPECT_EQ(reported.back(), "ETC");
}

TEST_F(LayoutWidgets, CenterListMovesOnAfterAFlickButNotAfterASlowShortDrag) {
    GameObject& go = Make("Slots", uiRoot);
    CenterList& list = go.AddComponent<CenterList>();
    list.SetSize({520.0f, 200.0f});
    list.SetSpacing(200.0f);
    for (const char* name : {"A", "B", "C"}) Make(name, &go);
    engine.RunFrames(30);

    // 60 pixels in twelve frames, held still, let go: back to A.
    Pointer(PointerEvent::Type::Down, {300.0f, 462.0f});
    for (int step = 1; step <= 12; ++step)
        Pointer(PointerEvent::Type::Move, {300.0f - 5.0f * static_cast<float>(step), 462.0f});
    // Repeating the position adds a frame without movement, so the release carries no speed. After
    // 60 of 200 pixels A is still the nearest.
    Pointer(PointerEvent::Type::Move, {240.0f, 462.0f});
    Pointer(PointerEvent::Type::Up, {240.0f, 462.0f});
    engine.RunFrames(45);
    EXPECT_EQ(list.Centered()->Name(), "A");

    // A quick drag past the middle of B moves on by one child, not two.
    Pointer(PointerEvent::Type::Down, {400.0f, 462.0f});
    for (int step = 1; step <= 14; ++step)
        Pointer(PointerEvent::Type::Move, {400.0f - 18.0f * static_cast<float>(step), 462.0f});
    // 14 steps of 18 make 252 pixels, so B is at -52 and already the nearest when the pointer
    // lifts.
    Pointer(PointerEvent::Type::Up, {148.0f, 462.0f});
    engine.RunFrames(45);
    EXPECT_EQ(list.Centered()->Name(), "B");
    list.CenterOn(0);
    engine.RunFrames(45);

    // The same 60 pixels in one frame: a flick on to B, and back again to A.
    for (const float to : {240.0f, 360.0f}) {
        // Each pass starts where the last one settled: 300 to 240 goes from A to B, then 300 to
        // 360 from B to A.
        Pointer(PointerEvent::Type::Down, {300.0f, 462.0f});
        Pointer(PointerEvent::Type::Move, {to, 462.0f});
        Pointer(PointerEvent::Type::Up, {to, 462.0f});
        engine.RunFrames(45);
        EXPECT_EQ(list.Centered()->Name(), to < 300.0f ? "B" : "A");
    }
}

}  // namespace
}  // namespace dravel::platform::testing
