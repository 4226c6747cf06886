// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/CircleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace dravel::platform {
namespace {

// Times two costs of the physics world on crowds of 100 to 10,000 grid places: a fixed step with
// everyone moving, and a circle query. Both benchmarks build their Crowd outside the timed loop
// and call the physics directly, so the rest of an engine step is not measured. Trigger callbacks
// add to one counter in the Crowd, which the step benchmark reports per iteration.
constexpr float kSpacing = 1.5f;
constexpr float kStep = 0.02f;

// Counts the contacts it hears, so that delivery is part of the cost.
struct Listener : Component {
    // Points at the counter inside the Crowd, so a Crowd must stay where it was built.
    int64_t* heard;
    explicit Listener(int64_t* h) : heard(h) {}
    void OnTriggerEnter(Collider&) override { ++*heard; }
    void OnTriggerStay(Collider&) override { ++*heard; }
    void OnTriggerExit(Collider&) override { ++*heard; }
};

// A crowd of `count` walking units on a square grid. Every fourth carries a
// sensor child that reaches its neighbours; every tenth grid place holds a
// static rock with a trigger reach instead.
struct Crowd {
    Engine engine;
    PhysicsWorld physics{engine};
    std::vector<Rigidbody*> units;
    int64_t heard = 0;

    explicit Crowd(int count) {
        World& world = engine.GetWorld();
        // Rounded up so that every unit finds a place: 1000 units give a side of 32, and unit 33
        // stands in column 1, row 1, at (1.5, 0, 1.5).
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            GameObject& go = world.CreateObject(i % 10 == 0 ? "Rock" : "Unit");
            go.GetTransform().SetPosition({static_cast<float>(i % side) * kSpacing, 0.0f,
                                           static_cast<float>(i / side) * kSpacing});
            go.AddComponent<CircleCollider>(0.5f);
            if (i % 10 == 0) {
                // Reach 0.9 plus a body's 0.5 is 1.4, just short of the 1.5 spacing, so a
                // neighbour has to walk closer to touch it.
                AddTrigger(world.CreateObject("Reach", &go), 0.9f);
                continue;
            }
            units.push_back(&go.AddComponent<Rigidbody>());
            // Multiples of 20 were already taken as rocks, so 100 places give 10 rocks, 90 units
            // and 20 sensors. Reach 1.6 plus 0.5 covers the four straight neighbours at 1.5, but
            // not quite the diagonal ones at about 2.12.
            if (i % 4 == 0) AddTrigger(world.CreateObject("Sensor", &go), 1.6f);
        }
        world.Flush();
    }

    void AddTrigger(GameObject& go, float radius) {
        go.AddComponent<CircleCollider>(radius).SetTrigger(true);
        go.AddComponent<Listener>(&heard);
    }

    // Each unit circles about its place, so the crowd keeps its density.
    void Walk(float phase) {
        for (size_t i = 0; i < units.size(); ++i) {
            // The index offsets each unit's heading by one radian from the previous one, so they
            // do not move in step.
            const float a = phase + static_cast<float>(i);
            units[i]->SetVelocity({2.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)});
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    float phase = 0.0f;
    for (auto _ : state) {
        crowd.Walk(phase);
        crowd.physics.OnFixedStep(crowd.engine, kStep);
        // 0.05 radians per 0.02 s is 2.5 radians per second; at speed 2 an unhindered unit follows
        // a circle of radius 0.8.
        phase += 0.05f;
    }
    state.counters["bodies"] = static_cast<double>(crowd.physics.BodyCount());
    state.counters["heard/step"] =
        benchmark::Counter(static_cast<double>(crowd.heard), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    crowd.physics.OnFixedStep(crowd.engine, kStep);
    // The grid's edge in world units, to match Crowd: 1000 places give 32 * 1.5 = 48.
    const float side = std::ceil(std::sqrt(static_cast<float>(state.range(0)))) * kSpacing;
    size_t found = 0;
    int queries = 0;
    for (auto _ : state) {
        // Wrapping two different strides spreads the centres over the grid in a repeatable order:
        // with side 48, query 7 lands at x = 51.1 - 48 = 3.1 and z = 21.7.
        const float x = std::fmod(static_cast<float>(queries) * 7.3f, side);
        const float z = std::fmod(static_cast<float>(queries) * 3.1f, side);
        found += crowd.physics.OverlapCircle({x, 0.0f, z}, 3.0f).size();
        ++queries;
    }
    state.counters["found/query"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapCircle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dravel::platform

BENCHMARK_MAIN();
