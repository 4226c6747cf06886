// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The shops on the loaded field: opening the pickaxe or the character shop
// (its template, ten slots with their models, to the first frame drawn by
// the software renderer), set against a drawn field frame with no shop and
// one with the shop open; the same opening with no drawing; and a frame of
// the engine while the list pages against one while it rests.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "LoadedField.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/CenterList.h"
#include "platform/ui/SceneRenderer.h"
#include "shop/CharListUI.h"
#include "shop/PickaxeUI.h"

namespace {

using dravel::bench::LoadedField;
using dravel::platform::GameObject;

std::unique_ptr<dravel::platform::SdlRenderer> Offscreen() {
    return dravel::platform::SdlRenderer::CreateOffscreen(
        {520, 924}, std::filesystem::path(DRAVEL_ASSET_DIR) / "sprites");
}

GameObject* Open(const char* path) {
    return dravel::data::SimpleScript::MakeObjectWithParent(path,
                                                            dravel::data::MyUtil::GetMainUI());
}

// The loaded field with the software renderer drawing each frame.
struct DrawnField {
    LoadedField field{7, "dravel-shop-bench"};
    std::unique_ptr<dravel::platform::SdlRenderer> renderer = Offscreen();
    std::optional<dravel::platform::SceneRenderer> scene;

    explicit DrawnField(benchmark::State& state) {
        if (renderer) {
            scene.emplace(*renderer);
        } else {
            state.SkipWithError("no offscreen renderer");
        }
    }
    void Frame() {
        field.engine.Step();
        scene->Draw(field.engine);
    }
};

void OpenShop(benchmark::State& state, const char* path) {
    DrawnField drawn(state);
    if (!drawn.scene) return;
    // Warm the picture and text caches with one opening.
    GameObject* warm = Open(path);
    for (int i = 0; i < 3; ++i) drawn.Frame();
    drawn.field.engine.GetWorld().Destroy(*warm);
    drawn.Frame();
    for (auto _ : state) {
        GameObject* shop = Open(path);
        drawn.Frame();
        state.PauseTiming();
        drawn.field.engine.GetWorld().Destroy(*shop);
        drawn.Frame();
        state.ResumeTiming();
    }
}

void OpenPickaxeShop(benchmark::State& state) { OpenShop(state, dravel::shop::PickaxeUI::kPath); }
BENCHMARK(OpenPickaxeShop)->Unit(benchmark::kMicrosecond);

void OpenCharacterShop(benchmark::State& state) {
    OpenShop(state, dravel::shop::CharListUI::kPath);
}
BENCHMARK(OpenCharacterShop)->Unit(benchmark::kMicrosecond);

// The opening's own work: the screen made and its first engine frame, undrawn.
void OpenPickaxeShopUndrawn(benchmark::State& state) {
    LoadedField field(7, "dravel-shop-bench");
    for (auto _ : state) {
        GameObject* shop = Open(dravel::shop::PickaxeUI::kPath);
        field.engine.Step();
        state.PauseTiming();
        field.engine.GetWorld().Destroy(*shop);
        field.engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPickaxeShopUndrawn)->Unit(benchmark::kMicrosecond);

// Drawn field frames with no shop, or with the pickaxe shop open and at rest.
void DrawnFrame(benchmark::State& state, bool withShop) {
    DrawnField drawn(state);
    if (!drawn.scene) return;
    if (withShop) Open(dravel::shop::PickaxeUI::kPath);
    for (int i = 0; i < 60; ++i) drawn.Frame();
    for (auto _ : state) drawn.Frame();
}

void DrawnFieldFrame(benchmark::State& state) { DrawnFrame(state, false); }
BENCHMARK(DrawnFieldFrame)->Unit(benchmark::kMicrosecond);

void DrawnShopFrame(benchmark::State& state) { DrawnFrame(state, true); }
BENCHMARK(DrawnShopFrame)->Unit(benchmark::kMicrosecond);

// Engine frames (no drawing) with the pickaxe shop open: `paging` keeps its
// list gliding between the first and the last slot, otherwise it rests.
void ShopFrame(benchmark::State& state, bool paging) {
    LoadedField field(7, "dravel-shop-bench");
    GameObject* shop = Open(dravel::shop::PickaxeUI::kPath);
    field.engine.RunSeconds(2.0);
    auto& list = *shop->Find("TopUI/Panel/List")->GetComponent<dravel::platform::CenterList>();
    size_t frame = 0;
    for (auto _ : state) {
        if (paging) list.CenterOn(++frame / 30 % 2 == 0 ? 0 : 9);
        field.engine.Step();
    }
}

void PagingShopFrame(benchmark::State& state) { ShopFrame(state, true); }
BENCHMARK(PagingShopFrame)->Unit(benchmark::kMicrosecond);

void RestingShopFrame(benchmark::State& state) { ShopFrame(state, false); }
BENCHMARK(RestingShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
