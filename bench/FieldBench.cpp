// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// One frame of the field scene at full population: the table's most rocks
// (10) and characters (6, the own one included), every character mining
// with its brain running, with and without drawing into a null renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "LoadedField.h"
#include "field/AI.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "field/Stone.h"
#include "field/StoneMgr.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/SceneRenderer.h"

namespace dravel {
namespace {

constexpr int kMostCharacters = 6;
constexpr int kMostRocks = 10;

struct FullField : bench::LoadedField {
    FullField() : LoadedField(3, "dravel-bench") { Populate(); }

    // Fills the field and sets every character mining a rock that never breaks.
    void Populate() {
        field::StoneMgr& stones = *field::StoneMgr::Singleton;
        field::PlayerMgr& players = *field::PlayerMgr::Singleton;
        stones._MaxStoneCount = kMostRocks;
        players._MaxUserCount = kMostCharacters;
        while (stones._CurrentStoneList.size() < kMostRocks) stones.MakeStone(1, true, false);
        for (int i = 0; players._CurrentPlayerList.size() < kMostCharacters; ++i) {
            players.MakeAnotherUser(
                {"Bot" + std::to_string(i), "Char_0" + std::to_string(2 + i % 8)});
        }
        for (size_t i = 0; i < players._CurrentPlayerList.size(); ++i) {
            field::Player& character = *players._CurrentPlayerList[i].Get();
            platform::GameObject& rock = *stones._CurrentStoneList[i].Get();
            rock.GetComponent<field::Stone>()->_MaxHP = 1000000;
            rock.GetComponent<field::Stone>()->_HP = 1000000;
            character.transform().SetPosition(rock.GetTransform().Position());
        }
        engine.RunFrames(3);
        for (const auto& ref : players._CurrentPlayerList) {
            ref->StartMining();
            // Bots stay for the whole measurement instead of leaving after a minute.
            if (field::AI* brain = ref->_AI->GetComponent<field::AI>())
                brain->StopRoutine("AutoHide");
        }
        engine.RunFrames(45);
    }
};

void BM_FieldFrame(benchmark::State& state) {
    FullField field;
    for (auto _ : state) field.engine.Step();
    const field::PlayerMgr& players = *field::PlayerMgr::Singleton;
    double mining = 0.0;
    for (const auto& ref : players._CurrentPlayerList)
        mining += ref->_State == data::MyPlayerState::Mining;
    state.counters["characters"] = static_cast<double>(players._CurrentPlayerList.size());
    state.counters["mining"] = mining;
    state.counters["rocks"] =
        static_cast<double>(field::StoneMgr::Singleton->_CurrentStoneList.size());
    state.counters["objects"] = static_cast<double>(field.engine.GetWorld().ObjectCount());
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

void BM_FieldFrameDrawn(benchmark::State& state) {
    FullField field;
    platform::NullRenderer renderer;
    platform::SceneRenderer scene(renderer);
    field.engine.AddHook(scene);
    for (auto _ : state) field.engine.Step();
    field.engine.RemoveHook(scene);
}
BENCHMARK(BM_FieldFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dravel

BENCHMARK_MAIN();
