// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/UiCamera.h"

namespace dravel::platform::testing {
namespace {

// Checks how the top-down camera and the design-pixel UI camera map points between world, screen,
// viewport and ground, and how a camera component trails its target. The projection tests build a
// view from plain numbers and compare points in both directions, while the follow test steps a
// running engine and reads the rig's transform. Vectors are compared axis by axis to within 0.001.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(CameraView, ProjectsTopDownAndRoundTrips) {
    const CameraView view({3.0f, 0.0f, -2.0f}, 40.0f, {520.0f, 924.0f});
    ExpectNear(view.WorldToScreenPoint({3.0f, 0.0f, -2.0f}), {260.0f, 462.0f, 10.0f});
    // +x to the right, +z and height up the screen.
    ExpectNear(view.WorldToScreenPoint({4.0f, 0.0f, -1.0f}), {300.0f, 502.0f, 10.0f});
    // Height moves a point up the screen just as +z does, here 462 + 40 * 1 = 502. Depth tells the
    // two apart, 9 here against 10 on the ground, so the round trips below work only if z carries
    // it.
    ExpectNear(view.WorldToScreenPoint({3.0f, 1.0f, -2.0f}), {260.0f, 502.0f, 9.0f});
    for (const glm::vec3 p :
         {glm::vec3(0.0f), glm::vec3(-7.5f, 2.0f, 11.0f), glm::vec3(1, -1, 4)}) {
        ExpectNear(view.ScreenToWorldPoint(view.WorldToScreenPoint(p)), p);
        ExpectNear(view.ViewportToWorldPoint(view.WorldToViewportPoint(p)), p);
    }
    ExpectNear(view.WorldToViewportPoint({3.0f, 0.0f, -2.0f}), {0.5f, 0.5f, 10.0f});
}

TEST(CameraView, ScreenPointRayMeetsTheGroundUnderThePoint) {
    const CameraView view({0.0f, 0.0f, 0.0f}, 50.0f, {520.0f, 924.0f});
    const glm::vec2 screen{360.0f, 262.0f};
    const glm::vec3 ground = view.ScreenPointToGround(screen);
    // From the screen's middle, (360 - 260) / 50 = 2 in x and (262 - 462) / 50 = -4 in z.
    ExpectNear(ground, {2.0f, 0.0f, -4.0f});
    const auto hit = view.ScreenPointToRay(screen).GroundPoint();
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, ground);
    const glm::vec3 back = view.WorldToScreenPoint(ground);
    EXPECT_NEAR(back.x, screen.x, 1e-3f);
    EXPECT_NEAR(back.y, screen.y, 1e-3f);
}

TEST(UiCamera, UnitsAreDesignPixelsAroundTheCentre) {
    const UiCamera ui({1040.0f, 1848.0f});  // twice the design size
    EXPECT_FLOAT_EQ(ui.PixelsPerUnit(), 2.0f);
    EXPECT_EQ(ui.DesignSize(), glm::vec2(520.0f, 924.0f));
    ExpectNear(ui.ScreenToWorldPoint({520.0f, 924.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    ExpectNear(ui.ScreenToWorldPoint({0.0f, 0.0f, 0.0f}), {-260.0f, -462.0f, 0.0f});
    const glm::vec3 p{-100.0f, 37.5f, 0.0f};
    ExpectNear(ui.ScreenToWorldPoint(ui.WorldToScreenPoint(p)), p);
    ExpectNear(ui.ViewportToWorldPoint(ui.WorldToViewportPoint(p)), p);
}

TEST(UiCamera, RenderSizeFollowsPortraitDisplays) {
    EXPECT_EQ(UiCamera::RenderSizeFor({1080, 1920}), glm::ivec2(520, 924));
    // The width stays 520 and the height keeps the display's ratio, rounded down: 520 * 2960 /
    // 1440 = 1068.9 gives 1068. The landscape and zero sizes below get 520 x 924.
    EXPECT_EQ(UiCamera::RenderSizeFor({1440, 2960}), glm::ivec2(520, 1068));
    EXPECT_EQ(UiCamera::RenderSizeFor({1920, 1080}), glm::ivec2(520, 924));
    EXPECT_EQ(UiCamera::RenderSizeFor({0, 0}), glm::ivec2(520, 924));
}

using CameraFollow = EngineTest;

TEST_F(CameraFollow, LooksDownAndClosesOnItsTarget) {
    GameObject& rig = Make("AutoCam");
    Camera& camera = rig.AddComponent<Camera>();
    GameObject& hero = Make("Hero");
    hero.GetTransform().SetPosition({10.0f, 0.0f, -6.0f});
    camera.SetTarget(&hero);
    engine.Step();
    EXPECT_EQ(Camera::Main(world()), &camera);
    // Up on the stick is away from the camera: +z in the world.
    ExpectNear(rig.GetTransform().Up(), {0.0f, 0.0f, 1.0f});
    const float firstStep = rig.GetTransform().Position().x;
    // One step must cover part of the way, neither standing still nor jumping onto the target.
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 10.0f);
    engine.RunSeconds(3.0);
    ExpectNear(rig.GetTransform().Position(), {10.0f, 0.0f, -6.0f});
    world().Destroy(hero);
    engine.Step();
    // A destroyed target must read as null after the next step, not as a dangling pointer.
    EXPECT_EQ(camera.Target(), nullptr);
}

}  // namespace
}  // namespace dravel::platform::testing
