// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.h"
#include "ui/AutoDestroy.h"
#include "ui/TouchDestroy.h"
#include "ui/TouchHide.h"

namespace dravel::ui {
namespace {

// A screen with a touch area as its child.
class TouchBehavioursTest : public platform::testing::EngineTest {
  protected:
    TouchBehavioursTest() : screen(&Make("Screen")), area(&Make("Area", screen.Get())) {}

    template <class T>
    void Touch() {
        // Calls the handler directly, without the event system, so only the component's own timing
        // is tested. The step lets a destruction finish before the references are checked. The
        // area must still exist.
        area->GetComponent<T>()->OnClick(platform::PointerEventData{});
        engine.Step();
    }

    // Must stay declared before area: members are built in this order, and area is created as a
    // child of screen.
    platform::ObjectRef screen;
    platform::ObjectRef area;
};

TEST_F(TouchBehavioursTest, TouchDestroyIgnoresTouchesForItsFirstTenthOfASecond) {
    area->AddComponent<TouchDestroy>();
    engine.Step();
    Touch<TouchDestroy>();
    EXPECT_TRUE(screen);
    engine.RunSeconds(0.05);
    Touch<TouchDestroy>();
    EXPECT_TRUE(screen);

    // At least 0.15 seconds have now passed, beyond the 0.1 second guard. With no target set, the
    // parent is what goes.
    engine.RunSeconds(0.1);
    Touch<TouchDestroy>();
    EXPECT_FALSE(screen);
}

TEST_F(TouchBehavioursTest, TouchDestroyRemovesItsTargetInsteadOfTheParent) {
    platform::ObjectRef popup(&Make("Popup", screen.Get()));
    area->AddComponent<TouchDestroy>()._Target = popup;
    // Well past the guard, so the touch counts.
    engine.RunSeconds(0.2);
    Touch<TouchDestroy>();
    EXPECT_FALSE(popup);
    EXPECT_TRUE(screen);
    EXPECT_TRUE(area);
}

TEST_F(TouchBehavioursTest, TouchHideArmsAfterHalfASecondAndHidesItsOwnObject) {
    area->AddComponent<TouchHide>();
    // The touches at about 0.4 and 0.6 seconds lie on either side of the half second.
    engine.RunSeconds(0.4);
    Touch<TouchHide>();
    EXPECT_TRUE(area->ActiveSelf());

    engine.RunSeconds(0.2);
    Touch<TouchHide>();
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_TRUE(screen->ActiveSelf());

    // Still armed when shown again.
    area->SetActive(true);
    Touch<TouchHide>();
    EXPECT_FALSE(area->ActiveSelf());
}

TEST_F(TouchBehavioursTest, AutoDestroyRemovesTheObjectAfterItsTime) {
    screen->AddComponent<AutoDestroy>().DestroyTime = 1.0f;
    engine.RunSeconds(0.9);
    EXPECT_TRUE(screen);
    engine.RunSeconds(0.2);
    EXPECT_FALSE(screen);
    // The child goes with its parent.
    EXPECT_FALSE(area);
}

}  // namespace
}  // namespace dravel::ui
