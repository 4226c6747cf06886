// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <vector>

#include "field/BulletMgr.h"
#include "field/FieldFixture.h"
#include "field/HazardFixture.h"

namespace dravel::field {
namespace {

using platform::GameObject;
using testing::HazardTest;

// Checks when launchers fire, where their shots start and where the shots end up. The first test
// places one launcher, scripts the random draws and steps frame by frame, noting the time whenever
// the pool gains an active child. The second loads the real field and looks at the launchers
// standing there. Scripted draws must be queued before the frame that uses them, in the order the
// launcher and its shots draw.
class Launcher : public HazardTest {
  protected:
    // The heading goes on the "Angle" child, which gives the aim; the root keeps its own rotation.
    // The interval is set before any frame runs, as the first frame already draws a wait from it.
    BulletMgr& Place(std::string interval, glm::vec3 at, float heading) {
        GameObject* go = engine.Instantiate("Unit/Launcher_01");
        go->GetTransform().SetPosition(at);
        go->Find("Angle")->GetTransform().SetLocalEulerAngles({0.0f, heading, 0.0f});
        BulletMgr& launcher = *go->GetComponent<BulletMgr>();
        launcher._BulletRespawnTime = std::move(interval);
        return launcher;
    }

    // Shots that went back stay under the pool as inactive children, so the active ones are those
    // in flight.
    std::vector<GameObject*> Flying() const {
        std::vector<GameObject*> flying;
        for (GameObject* child : pool->gameObject().Children()) {
            if (child->ActiveSelf()) flying.push_back(child);
        }
        return flying;
    }
};

TEST_F(Launcher, FiresAfterEachWaitDrawnAnewWithOneDecimal) {
    Place("3~5", {-6.0f, 0.0f, 2.0f}, 90.0f);
    platform::Random& random = engine.GetRandom();
    random.Script(3.04);  // the first wait: 3.0 s
    // Each shot draws the projectile's speed and lifetime, then the next wait.
    const std::vector<double> nextWaits{4.96, 3.52, 4.44};  // 5.0, 3.5 and 4.4 s
    for (const double wait : nextWaits) {
        random.Script(4.0);
        // Nine seconds keep all the shots in the air for the whole loop. They come at about 3, 8
        // and 11.5 s; with a lifetime of 8 the first would leave at 11 s and the count would drop.
        random.Script(9);
        random.Script(wait);
    }
    Frames(1);  // the launcher's first frame starts the first wait
    // The first entry is the start of the first wait, not a shot, so three shots give four times.
    std::vector<double> shots{engine.GetClock().Time()};
    std::vector<GameObject*> seen;
    while (shots.size() <= nextWaits.size() && engine.GetClock().Time() < 20.0) {
        Frames(1);
        const std::vector<GameObject*> flying = Flying();
        if (flying.size() == seen.size()) continue;
        ASSERT_EQ(flying.size(), seen.size() + 1) << "one shot at a time";
        shots.push_back(engine.GetClock().Time());
        const GameObject& shot = *flying.back();
        // Read in the frame the shot appears, before it has moved off.
        EXPECT_EQ(shot.GetTransform().Position(), glm::vec3(-6.0f, 0.0f, 2.0f));
        EXPECT_NEAR(shot.GetTransform().EulerAngles().y, 90.0f, 0.01f);
        seen = flying;
    }
    ASSERT_EQ(shots.size(), 4u);
    const std::vector<double> waits{3.0, 5.0, 3.5};
    for (size_t i = 0; i < waits.size(); ++i) {
        const double gap = shots[i + 1] - shots[i];
        // The bounds tell rounded waits from raw ones: at 45 frames a second a raw 4.96 would end
        // after 224 frames, at 4.978 s, short of 5.0.
        EXPECT_GE(gap, waits[i] - 1e-6) << "shot " << i + 1;
        EXPECT_LT(gap, waits[i] + platform::Engine::kFrameDelta) << "shot " << i + 1;
    }
}

using LaunchersOnTheField = testing::FieldTest;

TEST_F(LaunchersOnTheField, StandAtTheEdgesAimingAcrossAndTheirShotsGoBackToThePool) {
    LoadField();
    std::vector<const BulletMgr*> launchers;
    for (const GameObject* root : engine.GetWorld().Roots()) {
        for (const BulletMgr* launcher : root->GetComponentsInChildren<BulletMgr>()) {
            launchers.push_back(launcher);
        }
    }
    ASSERT_GE(launchers.size(), 2u);
    for (const BulletMgr* launcher : launchers) {
        const glm::vec3 at = launcher->transform().Position();
        EXPECT_TRUE(std::abs(at.x) >= 6.0f || std::abs(at.z) >= 9.0f) << "at an edge";
        EXPECT_FALSE(launcher->_BulletRespawnTime.empty());
        const glm::vec3 aim = launcher->_Angle->GetTransform().Forward();
        const glm::vec2 toCentre = glm::normalize(glm::vec2(-at.x, -at.z));
        // More than 0.5 means within 60 degrees of the line to the centre, measured on the ground
        // plane.
        EXPECT_GT(glm::dot(glm::vec2(aim.x, aim.z), toCentre), 0.5f) << "aims across the field";
    }
    const platform::ObjectPool& bullets =
        *engine.GetWorld().FindByName("BulletPool")->GetComponent<platform::ObjectPool>();
    // The limit has to cover a launcher's wait and then the shot's eight or nine seconds of
    // flight.
    EXPECT_TRUE(RunUntil([&] { return bullets.IdleCount("Unit/Bullet_01") > 0; }, 20.0));
}

}  // namespace
}  // namespace dravel::field
