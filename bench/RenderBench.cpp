// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// One rendered frame of a busy field: a tiled stage, 60 units with shadows, 60
// world-space name labels and 20 bars, and three screens (bottom bar, price
// board, an open shop panel), in the software renderer and, where a display
// exists (Xvfb will do), in the game's window with its present. Also counts
// the heap allocations of a steady frame. Also a first run's nickname screen
// over the loading cover, and a dimmed backdrop alone, in the software
// renderer. DRAVEL_BENCH_SHOT=<file.png> saves the software frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "LoadedField.h"
#include "app/Window.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Sprite.h"

namespace {

std::atomic<uint64_t> gAllocations{0};

}  // namespace

// Counting replacements of the global allocation functions, over malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace dravel::platform;

constexpr int kUnits = 60;
constexpr int kBars = 20;

Sprite& AddSprite(GameObject& go, const std::string& picture, glm::vec2 size) {
    auto& sprite = go.AddComponent<Sprite>();
    sprite.SetPicture(picture);
    sprite.SetSize(size);
    return sprite;
}

Label& AddLabel(GameObject& go, const std::string& text, int fontSize, glm::vec2 size) {
    auto& label = go.AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetSize(size);
    return label;
}

void BuildField(World& world) {
    GameObject& bg = world.CreateObject("BG");
    world.CreateObject("Forest", &bg);
    world.CreateObject("AutoCam").AddComponent<Camera>();
    GameObject& worldUi = world.CreateObject("WorldUI");
    for (int i = 0; i < kUnits; ++i) {
        const glm::vec3 at{static_cast<float>(i % 8) * 1.4f - 5.0f, 0.0f,
                           static_cast<float>(i / 8) * 2.2f - 8.0f};
        GameObject& unit = world.CreateObject("Unit" + std::to_string(i));
        unit.GetTransform().SetPosition(at);
        AddSprite(world.CreateObject("Shadow", &unit), "Shadow", {1.2f, 0.5f});
        GameObject& body = world.CreateObject("Body", &unit);
        if (i % 2 == 1) body.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        const bool rock = i % 3 == 0;
        const std::string picture =
            rock ? "Stone_Lv" + std::to_string(i % 4 + 1) : "Char_0" + std::to_string(i % 9 + 1);
        GameObject& pic = world.CreateObject("Char", &body);
        pic.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        AddSprite(pic, picture, {1.4f, 1.4f});
        GameObject& name = world.CreateObject("UserName", &worldUi);
        name.GetTransform().SetPosition(at + glm::vec3(0.0f, 1.6f, 0.0f));
        AddLabel(name, rock ? "[7A7A7AFF]BTC" : "[ffffff]광부" + std::to_string(i), 14,
                 {120.0f, 20.0f})
            .SetOutline(true);
        if (i < kBars) {
            GameObject& bar = world.CreateObject("MiningProgress", &worldUi);
            bar.GetTransform().SetPosition(at + glm::vec3(0.0f, -0.3f, 0.0f));
            auto& progress = bar.AddComponent<ProgressBar>();
            progress.SetSize({60.0f, 10.0f});
            progress.SetValue(static_cast<float>(i) / kBars);
        }
    }
}

void BuildScreens(World& world) {
    GameObject& root = world.CreateObject("UI Root");
    GameObject& main = world.CreateObject("MainUI", &root);
    GameObject& bottom = world.CreateObject("Bot", &main);
    bottom.GetTransform().SetLocalPosition({0.0f, -420.0f, 0.0f});
    AddSprite(bottom, "Panel", {520.0f, 90.0f}).SetSliced(true);
    const char* labels[] = {"TotalMoney", "Money", "Crystal"};
    for (int i = 0; i < 3; ++i) {
        GameObject& l = world.CreateObject(labels[i], &bottom);
        l.GetTransform().SetLocalPosition({-170.0f + 170.0f * static_cast<float>(i), 0.0f, 0.0f});
        AddLabel(l, "[ffd700]1,234,567[-] 원", 20, {160.0f, 30.0f})
            .SetColor({0.2f, 0.15f, 0.1f, 1.0f});
    }
    GameObject& board = world.CreateObject("PriceBoard", &main);
    board.GetTransform().SetLocalPosition({0.0f, 400.0f, 0.0f});
    AddSprite(board, "Panel", {500.0f, 100.0f}).SetSliced(true);
    const char* coins[] = {"BTC", "ETH", "ETC", "XRP"};
    for (int i = 0; i < 4; ++i) {
        GameObject& c = world.CreateObject(coins[i], &board);
        c.GetTransform().SetLocalPosition({-180.0f + 120.0f * static_cast<float>(i), 0.0f, 0.0f});
        AddSprite(c, std::string("Coin_") + coins[i], {40.0f, 40.0f});
        GameObject& price = world.CreateObject("Price", &c);
        price.GetTransform().SetLocalPosition({0.0f, -32.0f, 0.0f});
        AddLabel(price, "13,200,000 [ff4040]▲2.1%", 12, {110.0f, 18.0f})
            .SetColor({0.2f, 0.15f, 0.1f, 1.0f});
    }
    GameObject& shop = world.CreateObject("ShopUI", &main);
    shop.AddComponent<Panel>().SetAlpha(0.95f);
    AddSprite(shop, "Panel", {440.0f, 420.0f}).SetSliced(true);
    for (int i = 0; i < 6; ++i) {
        GameObject& slot = world.CreateObject("Slot", &shop);
        slot.GetTransform().SetLocalPosition({-140.0f + 140.0f * static_cast<float>(i % 3),
                                              80.0f - 150.0f * static_cast<float>(i / 3), 0.0f});
        AddSprite(slot, "Slot", {120.0f, 130.0f});
        AddSprite(world.CreateObject("Icon", &slot), "Pickaxe_0" + std::to_string(i + 1),
                  {80.0f, 80.0f});
        GameObject& cost = world.CreateObject("Cost", &slot);
        cost.GetTransform().SetLocalPosition({0.0f, -52.0f, 0.0f});
        AddLabel(cost, std::to_string((i + 1) * 50) + " 크리스탈", 14, {110.0f, 20.0f})
            .SetColor({0.2f, 0.15f, 0.1f, 1.0f});
    }
}

const std::filesystem::path& Pictures() {
    static const auto pictures = std::filesystem::path(DRAVEL_ASSET_DIR) / "sprites";
    return pictures;
}

void DrawFrames(benchmark::State& state, Renderer& renderer, const char* shot) {
    Engine engine(1);
    SceneRenderer scene(renderer);
    BuildField(engine.GetWorld());
    BuildScreens(engine.GetWorld());
    engine.GetWorld().Flush();
    // Warm the picture and text caches.
    for (int i = 0; i < 3; ++i) scene.Draw(engine);
    const uint64_t before = gAllocations.load();
    scene.Draw(engine);
    state.counters["allocations_per_frame"] = static_cast<double>(gAllocations.load() - before);
    for (auto _ : state) scene.Draw(engine);
    if (shot != nullptr) {
        scene.RequestScreenshot(shot);
        scene.Draw(engine);
    }
}

void RenderBusyField(benchmark::State& state) {
    Log::SetQuiet(true);
    if (auto renderer = SdlRenderer::CreateOffscreen({520, 924}, Pictures())) {
        DrawFrames(state, *renderer, std::getenv("DRAVEL_BENCH_SHOT"));
    } else {
        state.SkipWithError("no offscreen renderer");
    }
    Log::SetQuiet(false);
}
BENCHMARK(RenderBusyField)->Unit(benchmark::kMicrosecond);

// One dimmed backdrop twice the screen's height, as modal screens lay
// behind their panels, blended into the software renderer's frame.
void FillTallBackdrop(benchmark::State& state) {
    Log::SetQuiet(true);
    const auto renderer = SdlRenderer::CreateOffscreen({520, 924}, Pictures());
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    renderer->BeginFrame({0.3f, 0.5f, 0.2f, 1.0f});
    for (auto _ : state) {
        renderer->FillRect({0.0f, -462.0f, 520.0f, 1848.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
        // The renderer keeps its draws until they are needed: this draws the fill.
        benchmark::DoNotOptimize(renderer->Surface());
    }
    renderer->EndFrame();
    Log::SetQuiet(false);
}
BENCHMARK(FillTallBackdrop)->Unit(benchmark::kMicrosecond);

// A first run's frame with the nickname screen open, drawn by the software
// renderer: while the stage loads (the screen and the field under the
// loading cover), or once the cover has faded (the screen over the field).
// The engine is not stepped between the timed frames, so the scene holds.
void NicknameFrame(benchmark::State& state, bool underCover) {
    const auto renderer = SdlRenderer::CreateOffscreen({520, 924}, Pictures());
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    dravel::bench::LoadedField field(1, "dravel-render-bench",
                                     dravel::bench::LoadedField::Start::FirstRun);
    if (!underCover) {
        while (dravel::field::MainSceneMgr::Singleton->_LoadingUI) field.engine.Step();
    }
    SceneRenderer scene(*renderer);
    for (int i = 0; i < 3; ++i) scene.Draw(field.engine);
    for (auto _ : state) scene.Draw(field.engine);
    World& world = field.engine.GetWorld();
    state.counters["cover"] = world.FindPath("UI Root/MainUI/StageLoadingUI(Clone)") != nullptr;
    state.counters["nickname"] = world.FindPath("UI Root/MainUI/SetNickUI(Clone)") != nullptr;
    if (const char* shot = std::getenv("DRAVEL_BENCH_SHOT")) {
        scene.RequestScreenshot(shot);
        scene.Draw(field.engine);
    }
}

void FirstRunNicknameFrame(benchmark::State& state) { NicknameFrame(state, true); }
BENCHMARK(FirstRunNicknameFrame)->Unit(benchmark::kMicrosecond);

void FirstRunNicknameFrameAfterCover(benchmark::State& state) { NicknameFrame(state, false); }
BENCHMARK(FirstRunNicknameFrameAfterCover)->Unit(benchmark::kMicrosecond);

void RenderBusyFieldInWindow(benchmark::State& state) {
    Log::SetQuiet(true);
    const auto window = dravel::app::Window::Open("Dravel bench");
    if (auto renderer = window ? window->MakeRenderer(Pictures()) : nullptr) {
        DrawFrames(state, *renderer, nullptr);
    } else {
        state.SkipWithError("no window: run under a display or xvfb-run");
    }
    Log::SetQuiet(false);
}
BENCHMARK(RenderBusyFieldInWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
