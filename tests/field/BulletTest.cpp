// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "field/Bullet.h"
#include "field/HazardFixture.h"
#include "platform/physics/BoxCollider.h"

namespace dravel::field {
namespace {

using testing::HazardTest;

// Launches single projectiles from the pool and checks their speed, path and lifetime. Speed and
// lifetime are drawn on activation, so Launch queues both values, speed first, before it takes the
// object. A projectile sent back is handed out again as the same object, which some tests use to
// change it while parked and then activate it once more.
class Projectile : public HazardTest {
  protected:
    // A projectile taken from the pool with a scripted speed draw and lifetime.
    Bullet& Launch(double speedDraw, int lifetime, glm::vec3 at, float heading) {
        engine.GetRandom().Script(speedDraw);
        engine.GetRandom().Script(lifetime);
        Bullet& bullet = HazardTest::Projectile(at, true);
        // Set after activation but before the next frame, so the flight must follow the heading it
        // has while flying.
        bullet.transform().SetEulerAngles({0.0f, heading, 0.0f});
        return bullet;
    }
};

TEST_F(Projectile, DrawsItsSpeedWithOneDecimalOnEveryActivation) {
    Bullet& bullet = Launch(3.46, 8, {}, 0.0f);
    EXPECT_FLOAT_EQ(bullet._Speed, 3.5f);
    EXPECT_EQ(bullet.gameObject().Tag(), "Bullet");
    pool->Despawn(bullet.gameObject());
    Bullet& again = Launch(4.04, 8, {}, 0.0f);
    ASSERT_EQ(&again, &bullet) << "the pool hands the same object out again";
    // As the object is the same one, 4.0 can come only from a new draw on the second activation,
    // here 4.04 rounded; the first draw, 3.46, gave 3.5.
    EXPECT_FLOAT_EQ(again._Speed, 4.0f);
}

TEST_F(Projectile, FliesAlongItsHeadingOnTheGroundPlaneThroughWhatItMeets) {
    platform::GameObject& wall = engine.GetWorld().CreateObject("Wall");
    wall.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    wall.AddComponent<platform::BoxCollider>(glm::vec3(1.0f, 1.0f, 6.0f));
    // Starts 1.5 above the ground to show the drop to y 0. At speed 4 it covers about 8 units in
    // two seconds, well past the wall at x 3, and its nine seconds are not up by then.
    Bullet& bullet = Launch(4.0, 9, {0.0f, 1.5f, 0.0f}, 90.0f);
    Frames(1);
    EXPECT_EQ(bullet.transform().Position().y, 0.0f) << "back on the ground plane at once";
    engine.RunSeconds(2.0);
    const glm::vec3 at = bullet.transform().Position();
    EXPECT_GT(at.x, 5.0f) << "east, past the wall";
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_TRUE(bullet.gameObject().ActiveSelf());
}

class StandingProjectile : public Projectile, public ::testing::WithParamInterface<const char*> {};

TEST_P(StandingProjectile, WithNoSpeedStaysWhereItWasLaunched) {
    Bullet& bullet = Launch(4.0, 8, {}, 0.0f);
    pool->Despawn(bullet.gameObject());
    // Changed while the projectile is parked, because the range is read on activation; the launch
    // below takes the same object out again.
    bullet._SpeedRange = GetParam();
    engine.GetRandom().Script(8);  // only the lifetime is drawn
    Bullet& still = HazardTest::Projectile({2.0f, 0.0f, -1.0f}, true);
    EXPECT_EQ(still._Speed, 0.0f);
    engine.RunSeconds(3.0);
    EXPECT_EQ(still.transform().Position(), glm::vec3(2.0f, 0.0f, -1.0f));
}

// Test names in gtest may hold only letters, digits and underscores, so the cases are named by
// words.
INSTANTIATE_TEST_SUITE_P(, StandingProjectile, ::testing::Values("0", ""), [](const auto& info) {
    return std::string(*info.param ? "Zero" : "Empty");
});

class Lifetime : public Projectile, public ::testing::WithParamInterface<int> {};

TEST_P(Lifetime, GoesBackToTheBulletPoolAfterEightOrNineSeconds) {
    const double start = engine.GetClock().Time();
    Bullet& bullet = Launch(4.0, GetParam(), {}, 0.0f);
    engine.RunSeconds(GetParam() - 0.05);
    EXPECT_TRUE(bullet.gameObject().ActiveSelf());
    // Three frames are about 0.067 s, enough to pass the 0.05 s left over: a lifetime of 8 goes
    // from 7.95 to about 8.02.
    Frames(3);
    EXPECT_FALSE(bullet.gameObject().ActiveSelf());
    EXPECT_EQ(bullet.gameObject().Parent(), &pool->gameObject());
    EXPECT_EQ(pool->IdleCount("Unit/Bullet_01"), 1u);
    EXPECT_GE(engine.GetClock().Time() - start, GetParam());
}

INSTANTIATE_TEST_SUITE_P(, Lifetime, ::testing::Values(8, 9));

}  // namespace
}  // namespace dravel::field
