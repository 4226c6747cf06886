// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A bare stage for projectiles and brains, headless: an engine with a physics
// world, the shipped tables, the game's templates and a "BulletPool", and
// nothing else that draws random numbers, so that tests script every draw.
// Characters made here are bots (there is no field controller to own one).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/G2U.h"
#include "field/AI.h"
#include "field/Bullet.h"
#include "field/Player.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/io/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Game.h"

namespace dravel::field::testing {

// The shortest turn between two headings, in degrees (0 to 180).
inline float HeadingGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

inline float Heading(const platform::Component& c) { return c.transform().EulerAngles().y; }

// The draws of a brain's Init, in the order it makes them.
struct BrainDraws {
    float sensorRadius = 5.0f;
    int hideType = 1;  // 0: GoToPotal, 1: Die
    int aiType = 1;    // 0: Auto, otherwise Human
    float hideCount = 60.0f;
    float miningSpeed = 2.0f;  // bots only
    int speedWait = 9;         // first wait of RandomMiningSpeed
};

inline void ScriptBrain(platform::Engine& engine, const BrainDraws& d, bool bot = true) {
    platform::Random& random = engine.GetRandom();
    random.Script(d.sensorRadius);
    random.Script(d.hideType);
    random.Script(d.aiType);
    random.Script(d.hideCount);
    if (bot) random.Script(d.miningSpeed);
    random.Script(d.speedWait);
}

class HazardTest : public ::testing::Test {
  protected:
    HazardTest() {
        platform::Log::SetQuiet(true);
        data::G2U::Load(DRAVEL_ASSET_DIR);
        scenes::RegisterContent(engine);
        pool =
            &engine.GetWorld().CreateObject(Bullet::kPoolName).AddComponent<platform::ObjectPool>();
    }
    ~HazardTest() override { platform::Log::SetQuiet(false); }

    // A projectile from the pool at `at`; one that does not fly unless asked.
    Bullet& Projectile(glm::vec3 at, bool flying = false) {
        platform::GameObject* go = pool->Spawn("Unit/Bullet_01");
        go->GetTransform().SetPosition(at);
        Bullet& bullet = *go->GetComponent<Bullet>();
        bullet._go = flying;
        return bullet;
    }

    // A bot at the origin, heading 0, placed with the given draws and past
    // its first frame (which puts a character into its walking state).
    Player& Bot(const BrainDraws& draws = {}, std::string charCode = "Char_03") {
        platform::GameObject* go = engine.Instantiate("User/Char_01");
        Player& bot = *go->GetComponent<Player>();
        bot._CharCode = std::move(charCode);
        ScriptBrain(engine, draws);
        bot.Init();
        Frames(1);
        return bot;
    }

    // Stops a bot from driving itself and puts it back at the origin, at rest.
    void Hold(Player& bot) {
        bot._Go = false;
        Frames(1);
        bot.transform().SetPosition(glm::vec3(0.0f));
    }

    static AI& BrainOf(const Player& character) { return *character._AI->GetComponent<AI>(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    platform::Engine engine{7};
    platform::PhysicsWorld physics{engine};
    platform::ObjectPool* pool = nullptr;
};

}  // namespace dravel::field::testing
