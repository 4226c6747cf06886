// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The field scene as a stress stage: 1x, 10x, 100x and 1,000x the usual
// number of bots, rocks and projectiles, on a stage whose area grows by the
// same factor (the crowd stays as dense as on the usual field). Rocks break
// and bots leave as in play; a keeper puts new ones on the field in the frame
// after, the way the managers' spawning would at that scale. Reports the
// microseconds of one simulated frame and, at the end, the growth from each
// scale to the next: about 10 means the frame grows with the crowd, about 100
// would mean some work grows with its square.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "LoadedField.h"
#include "field/AI.h"
#include "field/BulletMgr.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "field/StoneMgr.h"
#include "platform/physics/BoxCollider.h"

namespace dravel {
namespace {

// The usual field: the table's most characters (the own one included) and
// rocks, on a stage of 14 by 20 units, and its four launchers, whose shots
// live 8 to 9 s, about six at a time.
constexpr int kUsualCharacters = 6;
constexpr int kUsualRocks = 10;
constexpr int kUsualLaunchers = 4;
constexpr float kUsualHalfWidth = 7.0f;
constexpr float kUsualHalfDepth = 10.0f;
constexpr std::array<const char*, 4> kIntervals{"3~5", "4~6", "5~8", "5~8"};
// Long enough for the launchers' shots to reach their steady number.
constexpr double kWarmUpSeconds = 9.0;

// Microseconds per frame by scale, for the growth table.
std::map<int, double>& Results() {
    static std::map<int, double> results;
    return results;
}

struct StressStage : bench::LoadedField {
    int scale;
    float halfWidth;
    float halfDepth;

    explicit StressStage(int k)
        : LoadedField(11, "dravel-stress"),
          scale(k),
          halfWidth(kUsualHalfWidth * std::sqrt(static_cast<float>(k))),
          halfDepth(kUsualHalfDepth * std::sqrt(static_cast<float>(k))) {
        Enlarge();
        Keep();
        engine.RunSeconds(kWarmUpSeconds);
    }

    glm::vec3 RandomPlace() {
        platform::Random& random = engine.GetRandom();
        return {random.Range(-halfWidth, halfWidth), 0.0f, random.Range(-halfDepth, halfDepth)};
    }

    // Walls around the larger stage, spawn points and launchers spread over it.
    void Enlarge() {
        platform::World& world = engine.GetWorld();
        const std::array<std::pair<glm::vec3, glm::vec3>, 4> sides{
            {{{0.0f, 0.0f, halfDepth + 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f, 1.0f}},
             {{0.0f, 0.0f, -halfDepth - 0.5f}, {2.0f * halfWidth + 2.0f, 1.0f, 1.0f}},
             {{-halfWidth - 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f * halfDepth}},
             {{halfWidth + 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f * halfDepth}}}};
        platform::GameObject& walls = *world.FindByName("Walls");
        for (size_t i = 0; i < sides.size(); ++i) {
            walls.Child(i)->GetTransform().SetPosition(sides[i].first);
            walls.Child(i)->GetComponent<platform::BoxCollider>()->SetSize(sides[i].second);
        }
        AddPoints(field::StoneMgr::Singleton->gameObject(), 8 * scale);
        AddPoints(field::PlayerMgr::Singleton->gameObject(), 4 * scale);
        // Launchers first: they look up their pool at their first frame,
        // while the scene is still small.
        for (int i = kUsualLaunchers; i < kUsualLaunchers * scale; ++i) {
            platform::GameObject& launcher = *engine.Instantiate("Unit/Launcher_01");
            launcher.GetTransform().SetPosition(RandomPlace());
            launcher.Find("Angle")->GetTransform().SetLocalEulerAngles(
                {0.0f, engine.GetRandom().Range(0.0f, 360.0f), 0.0f});
            launcher.GetComponent<field::BulletMgr>()->_BulletRespawnTime =
                kIntervals[static_cast<size_t>(i) % kIntervals.size()];
        }
        engine.Step();
        field::StoneMgr::Singleton->_MaxStoneCount = kUsualRocks * scale;
        field::PlayerMgr::Singleton->_MaxUserCount = kUsualCharacters * scale;
    }

    void AddPoints(platform::GameObject& parent, int count) {
        for (int i = 0; i < count; ++i) {
            engine.GetWorld()
                .CreateObject("Point", &parent)
                .GetTransform()
                .SetPosition(RandomPlace());
        }
    }

    // Puts new rocks and bots on the field for those that broke or left.
    void Keep() {
        field::StoneMgr& stones = *field::StoneMgr::Singleton;
        field::PlayerMgr& players = *field::PlayerMgr::Singleton;
        while (static_cast<int>(stones._CurrentStoneList.size()) < stones._MaxStoneCount) {
            const size_t before = stones._CurrentStoneList.size();
            stones.MakeStone(1, true, false);
            if (stones._CurrentStoneList.size() == before) break;
        }
        while (static_cast<int>(players._CurrentPlayerList.size()) < players._MaxUserCount) {
            const std::string code = "Char_0" + std::to_string(2 + nextBot % 8);
            if (players.MakeAnotherUser({"Bot" + std::to_string(nextBot++), code}) == nullptr)
                break;
        }
    }

    size_t Flying() {
        const platform::GameObject& pool = *engine.GetWorld().FindByName("BulletPool");
        size_t flying = 0;
        for (const platform::GameObject* shot : pool.Children()) flying += shot->ActiveSelf();
        return flying;
    }

    int nextBot = 0;
};

void BM_StressFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    StressStage stage(scale);
    double mining = 0.0;
    double noticed = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.Keep();
        stage.engine.Step();
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    Results()[scale] = spent.count() / static_cast<double>(state.iterations());
    const field::PlayerMgr& players = *field::PlayerMgr::Singleton;
    for (const auto& ref : players._CurrentPlayerList) {
        const field::Player& character = *ref.Get();
        mining += character._State == data::MyPlayerState::Mining;
        noticed +=
            static_cast<double>(character._AI->GetComponent<field::AI>()->_BulletList.size());
    }
    state.counters["characters"] = static_cast<double>(players._CurrentPlayerList.size());
    state.counters["mining"] = mining;
    state.counters["noticed"] = noticed;
    state.counters["rocks"] =
        static_cast<double>(field::StoneMgr::Singleton->_CurrentStoneList.size());
    state.counters["projectiles"] = static_cast<double>(stage.Flying());
    state.counters["objects"] = static_cast<double>(stage.engine.GetWorld().ObjectCount());
}
// Fewer frames at the larger scales: each is longer and the crowd repeats.
BENCHMARK(BM_StressFrame)->Arg(1)->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressFrame)->Arg(10)->Iterations(450)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressFrame)->Arg(100)->Iterations(135)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressFrame)->Arg(1000)->Iterations(45)->Unit(benchmark::kMicrosecond);

void PrintGrowth() {
    std::printf("\nscale  us/frame  growth from the scale before\n");
    double before = 0.0;
    for (const auto& [scale, micros] : Results()) {
        if (before > 0.0) {
            std::printf("%5dx %9.1f  %.1f\n", scale, micros, micros / before);
        } else {
            std::printf("%5dx %9.1f\n", scale, micros);
        }
        before = micros;
    }
}

}  // namespace
}  // namespace dravel

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dravel::PrintGrowth();
    return 0;
}
