// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The money screens: opening each one (template to its first drawn frame),
// and one field frame with the exchange hub and a coin panel open against
// one without, with the heap allocations such a frame makes.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "LoadedField.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "market/CoinExchangeUI.h"
#include "market/CrystalExchangeUI.h"
#include "market/ExchangeUI.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/SceneRenderer.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counts every allocation; kept out of line so that the compiler never pairs
// an inlined free with a new it cannot see.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace dravel {
namespace {

using data::MyCoinType;
using data::MyExchangeMode;
using platform::GameObject;

constexpr std::array<const char*, 6> kScreens{"UI/ExchangeUI",
                                              "UI/ExchangeUI/CoinExchangeUI",
                                              "UI/ExchangeUI/CrystalExchangeUI",
                                              "UI/MyInfoUI",
                                              "UI/ReviewUI",
                                              "UI/ExchangeUI/CoinInfo"};

struct DrawnField : bench::LoadedField {
    DrawnField() : LoadedField(5, "dravel-exchange-bench"), scene(renderer) {
        engine.AddHook(scene);
        data::UserMgr::Singleton->_Money = 123456789.0;
        data::UserMgr::Singleton->_CoinList._BTC = 12.5;
    }
    ~DrawnField() { engine.RemoveHook(scene); }

    GameObject* Make(const char* path) {
        GameObject* screen =
            data::SimpleScript::MakeObjectWithParent(path, data::MyUtil::GetMainUI());
        if (auto* coin = screen->GetComponent<market::CoinExchangeUI>())
            coin->SetExchangeUI(MyExchangeMode::Sell, MyCoinType::BTC);
        if (auto* crystal = screen->GetComponent<market::CrystalExchangeUI>())
            crystal->SetExchangeType(MyExchangeMode::Buy, 6600.0);
        return screen;
    }

    platform::NullRenderer renderer;
    platform::SceneRenderer scene;
};

void BM_OpenScreen(benchmark::State& state) {
    DrawnField field;
    const char* path = kScreens[static_cast<size_t>(state.range(0))];
    state.SetLabel(path);
    for (auto _ : state) {
        GameObject* screen = field.Make(path);
        field.engine.Step();
        state.PauseTiming();
        field.engine.GetWorld().Destroy(*screen);
        field.engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScreen)->DenseRange(0, kScreens.size() - 1)->Unit(benchmark::kMicrosecond);

// A field frame, drawn, with the hub open on the BTC tab (range 1) or not (0).
void BM_FrameWithHub(benchmark::State& state) {
    market::ExchangeUI::_InfoType = "BTC";
    DrawnField field;
    if (state.range(0) == 1) field.Make("UI/ExchangeUI");
    field.engine.RunFrames(90);
    const long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        field.engine.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    market::ExchangeUI::_InfoType.clear();
}
BENCHMARK(BM_FrameWithHub)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dravel

BENCHMARK_MAIN();
