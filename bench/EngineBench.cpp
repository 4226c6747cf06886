// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// One engine frame with 100 updating components, bare component dispatch, and
// the profile's save and load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/G2U.h"
#include "data/UserMgr.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/scene/Routine.h"

namespace {

using namespace dravel;

struct Spinner : platform::Component {
    float angle = 0.0f;
    void Update() override {
        angle += engine().GetClock().DeltaTime() * 90.0f;
        transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    }
};

struct Waiter : platform::Component {
    int ticks = 0;
    void Start() override { StartRoutine("tick", Tick()); }
    platform::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await platform::WaitSeconds(0.02);
        }
    }
};

void EngineFrameWith100Components(benchmark::State& state) {
    platform::Engine engine(1);
    for (int i = 0; i < 50; ++i) {
        auto& go = engine.GetWorld().CreateObject("Unit" + std::to_string(i));
        go.AddComponent<Spinner>();
        go.AddComponent<Waiter>();
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(EngineFrameWith100Components);

// A component whose per-frame call does nothing: what is left is the dispatch.
struct Idle : platform::Component {
    void Update() override {}
};

// Bare component dispatch: one Update pass over 1,000 components on 1,000
// objects; the time per component is the inverse of items_per_second.
void ComponentDispatch(benchmark::State& state) {
    platform::Engine engine(1);
    platform::World& world = engine.GetWorld();
    constexpr int kComponents = 1000;
    for (int i = 0; i < kComponents; ++i) {
        world.CreateObject("Idle" + std::to_string(i)).AddComponent<Idle>();
    }
    engine.Step();
    for (auto _ : state) world.RunUpdate();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(ComponentDispatch);

struct ProfileBench {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "dravel-bench-profile";
    platform::Engine engine{1};
    data::UserMgr* profile = nullptr;
    ProfileBench() {
        platform::Log::SetQuiet(true);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.SetPrefs(std::make_unique<platform::PreferenceStore>(dir));
        data::G2U::Load(DRAVEL_ASSET_DIR);
        profile = &engine.GetWorld().CreateObject("UserMgr").AddComponent<data::UserMgr>();
        profile->_Nick = "Miner";
        profile->_Money = 123456789.125;
        for (int i = 2; i <= 10; ++i) {
            profile->_PickaxeDataList.push_back(
                {"Pickaxe_" + std::string(i < 10 ? "0" : "") + std::to_string(i), 3, 250});
        }
    }
    ~ProfileBench() { std::filesystem::remove_all(dir); }
};

// Each save holds one more coin of money, so every one reaches the disk
// (an unchanged profile is not written again).
void ProfileSave(benchmark::State& state) {
    ProfileBench bench;
    for (auto _ : state) {
        bench.profile->_Money += 1.0;
        bench.profile->SaveUserData();
    }
}
BENCHMARK(ProfileSave);

void ProfileLoad(benchmark::State& state) {
    ProfileBench bench;
    bench.profile->SaveUserData();
    for (auto _ : state) bench.profile->LoadUserData();
}
BENCHMARK(ProfileLoad);

}  // namespace

BENCHMARK_MAIN();
