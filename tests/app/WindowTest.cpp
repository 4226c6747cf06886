// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The window under SDL's offscreen video driver: its place and full screen
// kept between two runs, pointers mapped through the letterbox, and pictures
// rasterised for the pixels they cover.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Window.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/ScratchDir.h"
#include "platform/render/SdlDeleter.h"

namespace dravel::app {
namespace {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The video driver's GL libraries are unloaded before the leak check runs,
        // so their allocations show as leaks of an unknown module.
        GTEST_SKIP() << "video drivers under the address sanitizer";
#endif
        // CTest sets the driver; a run by hand without a display gets it here.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // Hands a key press (down and up) to the window.
    void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.keysym.mod = mod;
            SDL_PushEvent(&event);
        }
        window->PumpEvents(engine);
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(window->Handle(), w, h);
        window->PumpEvents(engine);
    }
    // A window drawn by SDL's software renderer (the offscreen driver's GL surface
    // reads back empty), resized to `times` / `per` output pixels a render pixel.
    std::unique_ptr<platform::SdlRenderer> OpenDrawnWindow(int times, int per) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window = Window::Open("Dravel test");
        if (window == nullptr) return nullptr;
        std::unique_ptr<platform::SdlRenderer> renderer = window->MakeRenderer(dir.Path());
        const glm::ivec2 render = window->RenderSize();
        Resize(render.x * times / per, render.y * times / per);
        return renderer;
    }
    // Ends the frame and reads it back as RGB.
    platform::SurfacePtr Shot(platform::SdlRenderer& renderer, const std::string& name) {
        const bool saved = renderer.SaveScreenshot(dir / name);
        renderer.EndFrame();
        platform::SurfacePtr shot(saved ? IMG_Load((dir / name).c_str()) : nullptr);
        return platform::SurfacePtr(
            shot ? SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr);
    }
    static Uint8 Red(const SDL_Surface& rgb, int x, int y) {
        return static_cast<const Uint8*>(rgb.pixels)[y * rgb.pitch + x * 3];
    }
    // The middle row and column of the render rectangle `low` to `high` (output
    // pixels), short of its edges, are white.
    static void ExpectWhiteThrough(const SDL_Surface& rgb, glm::vec2 low, glm::vec2 high) {
        const int row = static_cast<int>((low.y + high.y) / 2.0f);
        const int column = static_cast<int>((low.x + high.x) / 2.0f);
        for (int x = static_cast<int>(low.x) + 2; x < static_cast<int>(high.x) - 2; ++x) {
            ASSERT_GT(Red(rgb, x, row), 240) << "a seam at output column " << x;
        }
        for (int y = static_cast<int>(low.y) + 2; y < static_cast<int>(high.y) - 2; ++y) {
            ASSERT_GT(Red(rgb, column, y), 240) << "a seam at output row " << y;
        }
    }
    void WriteWhitePicture(const std::string& name) {
        dir.Write(name + ".svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\">"
                  "<rect width=\"30\" height=\"30\" fill=\"#fff\"/></svg>");
    }

    test::ScratchDir dir;
    platform::Engine engine{1};
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, PlaceAndFullScreenAreRememberedAcrossTwoRuns) {
    {
        platform::PreferenceStore prefs(dir.Path());
        window = Window::Open("Dravel test", WindowPlacement::Load(prefs));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_SetWindowPosition(window->Handle(), 40, 50);
        Resize(640, 700);
        Press(SDLK_F11);
        EXPECT_TRUE(window->IsFullScreen());
        EXPECT_FALSE(engine.GetInput().GetKey(platform::Key::Enter));
        window->Placement().Save(prefs);
        window.reset();
    }
    const platform::PreferenceStore prefs(dir.Path());
    const std::optional<WindowPlacement> kept = WindowPlacement::Load(prefs);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, (WindowPlacement{{40, 50, 640, 700}, true}));

    window = Window::Open("Dravel test", kept);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsFullScreen());
    Press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_FALSE(engine.GetInput().GetKeyDown(platform::Key::Enter)) << "Alt+Enter is the window's";
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->Handle(), &w, &h);
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(640, 700));
}

TEST(WindowPlacement, APlaceOffEveryDisplayOrWithoutASizeIsNotUsed) {
    const SDL_Rect displays[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        SDL_Rect bounds;
        bool meets;
    };
    for (const Case& c : {Case{{100, 100, 600, 900}, true}, Case{{2000, 50, 600, 900}, true},
                          Case{{-580, 100, 600, 900}, false}, Case{{3300, 100, 600, 900}, false},
                          Case{{100, 100, 0, 900}, false}}) {
        EXPECT_EQ(WindowPlacement{c.bounds}.Meets(displays), c.meets) << c.bounds.x;
    }
    const test::ScratchDir dir;
    platform::PreferenceStore prefs(dir.Path());
    prefs.SetInt("Window.X", 10);
    EXPECT_FALSE(WindowPlacement::Load(prefs).has_value()) << "half a place";
}

TEST_F(WindowTest, PointersOfAResizedWindowLandOnTheRender) {
    window = Window::Open("Dravel test");
    ASSERT_NE(window, nullptr);
    auto renderer = window->MakeRenderer(dir.Path());
    ASSERT_NE(renderer, nullptr);
    Resize(1280, 720);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 640;
    click.button.y = 360;
    SDL_PushEvent(&click);
    window->PumpEvents(engine);
    engine.Step();
    const auto& events = engine.GetInput().PointerEvents();
    ASSERT_EQ(events.size(), 1u);
    const glm::ivec2 render = window->RenderSize();
    EXPECT_NEAR(events[0].x, static_cast<float>(render.x) * 0.5f, 1.0f);
    EXPECT_NEAR(events[0].y, static_cast<float>(render.y) * 0.5f, 1.0f);
}

TEST_F(WindowTest, PicturesAreRasterisedForTheWindowsPixels) {
    // Black on the left half, white on the right: a hard edge at its middle.
    dir.Write("Edge.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
              "<rect width=\"5\" height=\"10\" fill=\"#000\"/>"
              "<rect x=\"5\" width=\"5\" height=\"10\" fill=\"#fff\"/></svg>");
    // Three output pixels to one render pixel.
    auto renderer = OpenDrawnWindow(3, 1);
    ASSERT_NE(renderer, nullptr);
    const glm::ivec2 render = window->RenderSize();
    renderer->BeginFrame({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(renderer->Box().Scale(), 3.0f, 1e-4f);
    platform::PictureDraw edge;
    edge.picture = "Edge";
    edge.rect = {10.0f, 10.0f, 20.0f, 20.0f};
    renderer->DrawPicture(edge);
    const platform::SurfacePtr rgb = Shot(*renderer, "edge.png");
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(glm::ivec2(rgb->w, rgb->h), render * 3) << "the whole drawable";
    const auto red = [&](int x, int y) { return Red(*rgb, x, y); };
    // The edge lies between output pixels 59 and 60 (render 20); an upscaled
    // 20-pixel picture would blur it over several output pixels.
    const int row = 60;
    EXPECT_LT(red(58, row), 16);
    EXPECT_LT(red(59, row), 16);
    EXPECT_GT(red(60, row), 240);
    EXPECT_GT(red(61, row), 240);
}

TEST_F(WindowTest, SlicedPanelsShowNoSeamsAtAFractionalScale) {
    WriteWhitePicture("Panel");
    auto renderer = OpenDrawnWindow(107, 100);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    platform::PictureDraw panel;
    panel.picture = "Panel";
    panel.rect = {10.3f, 10.6f, 101.7f, 61.2f};
    panel.sliceBorder = 12.4f;
    renderer->DrawPicture(panel);
    const platform::SurfacePtr rgb = Shot(*renderer, "panel.png");
    ASSERT_NE(rgb, nullptr);
    const platform::Letterbox& box = renderer->Box();
    // A row and a column through the slices' edges, inside the panel's own edge.
    ExpectWhiteThrough(*rgb, box.ToOutput({panel.rect.x, panel.rect.y}),
                       box.ToOutput({panel.rect.x + panel.rect.w, panel.rect.y + panel.rect.h}));
}

// Tiles of the ground on whole render pixels meet without a gap at any scale.
TEST_F(WindowTest, TilesShowNoSeamsAtAFractionalScale) {
    WriteWhitePicture("Tile");
    auto renderer = OpenDrawnWindow(107, 100);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    platform::PictureDraw tile;
    tile.picture = "Tile";
    tile.tile = true;
    constexpr int kTiles = 6;
    constexpr float kSide = 31.0f;
    for (int row = 0; row < kTiles; ++row) {
        for (int column = 0; column < kTiles; ++column) {
            tile.rect = {7.0f + kSide * static_cast<float>(column),
                         9.0f + kSide * static_cast<float>(row), kSide, kSide};
            renderer->DrawPicture(tile);
        }
    }
    const platform::SurfacePtr rgb = Shot(*renderer, "tiles.png");
    ASSERT_NE(rgb, nullptr);
    const platform::Letterbox& box = renderer->Box();
    ExpectWhiteThrough(*rgb, box.ToOutput({7.0f, 9.0f}),
                       box.ToOutput({7.0f + kSide * kTiles, 9.0f + kSide * kTiles}));
}

}  // namespace
}  // namespace dravel::app
