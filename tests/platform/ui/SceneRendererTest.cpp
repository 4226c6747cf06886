// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/DemoScene.h"
#include "platform/engine/EngineFixture.h"
#include "platform/io/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlDeleter.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SceneRenderer.h"

namespace dravel::platform::testing {
namespace {

using Kind = NullRenderer::Command::Kind;

// Checks what a frame draws, at three levels. The first fixture hooks a scene renderer to a
// recording renderer and reads back the order, names and rectangles of the commands. The second
// draws a demo scene offscreen through SDL and samples pixels of the result. The third leaves out
// the engine and compares single pictures with copies made by SDL itself. In the first two,
// objects are set up first and appear in the output only after a step of the engine; their scene
// hook is removed in TearDown, before the fixture's members are destroyed.
class SceneRendererOrder : public EngineTest {
  protected:
    void SetUp() override { engine.AddHook(scene); }
    void TearDown() override { engine.RemoveHook(scene); }

    GameObject& WorldSprite(const std::string& picture, glm::vec3 at,
                            GameObject* parent = nullptr) {
        GameObject& go = Make(picture, parent);
        // This is a world position, set after the parent is known, so a mirrored parent does not
        // move the sprite to its other side.
        go.GetTransform().SetPosition(at);
        go.AddComponent<Sprite>().SetPicture(picture);
        go.GetComponent<Sprite>()->SetSize({1.0f, 1.0f});
        return go;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : renderer.Commands()) names.push_back(c.name);
        return names;
    }

    // Declared before the scene, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    NullRenderer renderer;
    SceneRenderer scene{renderer};
};

TEST_F(SceneRendererOrder, StageThenWorldByDepthThenWorldUiThenScreens) {
    GameObject& bg = Make("BG");
    // Only the active child of BG supplies the stage, and its tiles carry the two names joined, as
    // in BG_Cave.
    Make("Forest", &bg).SetActive(false);
    Make("Cave", &bg);
    // Added in front-to-back order on purpose. The expected order is by falling z: Back at 3,
    // Mirrored at 0, Front at -2.
    WorldSprite("Front", {0.0f, 0.0f, -2.0f});
    WorldSprite("Back", {0.5f, 0.0f, 3.0f});
    GameObject& body = Make("Body");
    // A negative x scale on the parent has to reach the child sprite as a horizontal flip, which
    // the end of the test checks.
    body.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    WorldSprite("Mirrored", {-1.0f, 0.0f, 0.0f}, &body);

    GameObject& worldUi = Make("WorldUI");
    GameObject& name = Make("Name", &worldUi);
    // The colour tag styles the text and is not part of it: the recorded command is named Bot.
    name.AddComponent<Label>().SetText("[ffffff]Bot");
    GameObject& uiRoot = Make("UI Root");
    GameObject& hud = Make("Hud", &uiRoot);
    GameObject& hudBar = Make("Bar", &hud);
    // The bar is made before the label, but its depth of 7 puts it above the label, so it is drawn
    // later. Depth sorts within one screen only: Icon on Popup still follows the whole of Hud.
    hudBar.AddComponent<ProgressBar>().SetDepth(7);
    GameObject& hudLabel = Make("Money", &hud);
    hudLabel.AddComponent<Label>().SetText("100");
    // A sprite on a screen is a widget, not a world sprite.
    GameObject& popup = Make("Popup", &uiRoot);
    Make("Icon", &popup).AddComponent<Sprite>().SetPicture("Icon");
    engine.Step();

    const std::vector<std::string> names = Names();
    // The subtraction below is unsigned, so fewer than eight commands would wrap round to a huge
    // tile count. ASSERT ends the test before that.
    ASSERT_GE(names.size(), 8u);
    // The number of tiles depends on how the stage covers the screen, so the test takes whatever
    // precedes the eight known commands as tiles.
    const size_t tiles = names.size() - 8;
    EXPECT_GT(tiles, 0u);
    for (size_t i = 0; i < tiles; ++i) EXPECT_EQ(names[i], "BG_Cave");
    const std::vector<std::string> rest(names.begin() + static_cast<long>(tiles), names.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Back", "Mirrored", "Front", "Bot", "100", "Bar_Back",
                                              "Bar_Fill", "Icon"}));
    // Index tiles is Back and tiles + 1 is Mirrored, in the order just checked.
    EXPECT_TRUE(renderer.Commands()[tiles + 1].flipX);
    EXPECT_FALSE(renderer.Commands()[tiles].flipX);
}

// An opaque fill over the whole screen (a loading cover) hides the stage, the
// world and the screens below it: they are not drawn. One that lets anything
// show through hides nothing.
TEST_F(SceneRendererOrder, WhatAnOpaqueFullScreenFillHidesIsNotDrawn) {
    struct Case {
        const char* what;
        glm::vec2 size;
        float alpha;
        bool hides;
    };
    const Case cases[] = {
        {"opaque, twice the screen's height", {520.0f, 1848.0f}, 1.0f, true},
        {"opaque, exactly the screen", {520.0f, 924.0f}, 1.0f, true},
        {"translucent", {520.0f, 1848.0f}, 0.98f, false},
        {"a pixel short of the screen's width", {519.0f, 1848.0f}, 1.0f, false},
    };
    GameObject& bg = Make("BG");
    Make("Cave", &bg);
    WorldSprite("Hero", {0.0f, 0.0f, 0.0f});
    GameObject& uiRoot = Make("UI Root");
    Make("Money", &Make("Hud", &uiRoot)).AddComponent<Label>().SetText("100");
    // Made after Hud, so the cover lies above it. The text is made after the fill and belongs to
    // the same screen, so it has to survive in every case.
    GameObject& screen = Make("Cover", &uiRoot);
    auto& back = Make("Back", &screen).AddComponent<Sprite>();
    Make("Text", &screen).AddComponent<Label>().SetText("Loading");
    // The cases share one scene, and the hiding ones come first. The later ones therefore also
    // show that hidden things come back as soon as the fill stops covering them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        back.SetSize(c.size);
        back.SetColor({0.1f, 0.1f, 0.1f, c.alpha});
        engine.Step();
        const std::vector<std::string> names = Names();
        const auto drawn = [&names](const char* name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        EXPECT_EQ(drawn("BG_Cave"), !c.hides);
        EXPECT_EQ(drawn("Hero"), !c.hides);
        EXPECT_EQ(drawn("100"), !c.hides);
        EXPECT_TRUE(drawn("Loading"));
        ASSERT_GE(names.size(), 2u);
        // A sprite without a picture is drawn as a plain rectangle. It is the last command but
        // one, with the cover's text on top of it.
        EXPECT_EQ(renderer.Commands()[names.size() - 2].kind, Kind::Rect);
    }
}

TEST_F(SceneRendererOrder, WorldSpritesAreSizedByTheCameraAndUiByDesignUnits) {
    GameObject& rig = Make("AutoCam");
    // Forty pixels per unit is the only scale for world sprites here: 2 × 3 units become 80 × 120
    // pixels. The UI sprite keeps its 50 × 20 whatever the camera says.
    rig.AddComponent<Camera>().SetPixelsPerUnit(40.0f);
    rig.GetTransform().SetPosition({1.0f, 10.0f, 1.0f});
    GameObject& hero = WorldSprite("Hero", {2.0f, 0.0f, 1.0f});
    hero.GetComponent<Sprite>()->SetSize({2.0f, 3.0f});
    GameObject& uiRoot = Make("UI Root");
    GameObject& panel = Make("Panel", &uiRoot);
    panel.AddComponent<Panel>().SetAlpha(0.5f);
    GameObject& icon = Make("Icon", &panel);
    icon.GetTransform().SetLocalPosition({-60.0f, 100.0f, 0.0f});
    auto& sprite = icon.AddComponent<Sprite>();
    sprite.SetPicture("Icon");
    sprite.SetSize({50.0f, 20.0f});
    sprite.SetAlpha(0.5f);
    engine.Step();

    // There is no BG, and the panel draws nothing of its own, so just the hero and the icon are
    // left.
    ASSERT_EQ(renderer.Commands().size(), 2u);
    const RenderRect world = renderer.Commands()[0].rect;
    // The hero is one unit right of the camera: centre at 260 + 40, less half the width of 80.
    EXPECT_FLOAT_EQ(world.x, 260.0f + 40.0f - 40.0f);
    // Hero and camera share z = 1, so the centre stays at 462. The camera's y of 10 does not shift
    // it.
    EXPECT_FLOAT_EQ(world.y, 462.0f - 60.0f);
    EXPECT_FLOAT_EQ(world.w, 80.0f);
    EXPECT_FLOAT_EQ(world.h, 120.0f);
    const auto& ui = renderer.Commands()[1];
    EXPECT_FLOAT_EQ(ui.rect.x, 260.0f - 60.0f - 25.0f);
    // UI y grows upwards and render y downwards, so 100 units up is subtracted, and then half the
    // height of 20.
    EXPECT_FLOAT_EQ(ui.rect.y, 462.0f - 100.0f - 10.0f);
    // The panel's alpha multiplies the sprite's: 0.5 × 0.5.
    EXPECT_FLOAT_EQ(ui.color.a, 0.25f);
}

// The SDL software renderer drawing the demo scene offscreen.
class SceneRendererPixels : public EngineTest {
  protected:
    void SetUp() override {
        // The pictures must be on disk before anything is drawn, since the renderer is given only
        // their directory.
        WriteDemoPictures(pictures);
        renderer = SdlRenderer::CreateOffscreen({520, 924}, pictures.Path());
        ASSERT_NE(renderer, nullptr);
        scene = std::make_unique<SceneRenderer>(*renderer);
        engine.AddHook(*scene);
        BuildDemoScene(engine, demo);
    }
    void TearDown() override {
        // When the assertion in SetUp fails, the test body is skipped but TearDown still runs, and
        // then there is no scene to unhook.
        if (scene) engine.RemoveHook(*scene);
    }
    // Pixel at a render point as 0xRRGGBB.
    uint32_t Pixel(int x, int y) const {
        // The pitch is the length of a row in bytes and may exceed width × 4, so the row is found
        // in bytes and only then read as 32-bit pixels. The mask drops the top byte. Coordinates
        // are not checked against the surface.
        const SDL_Surface* s = renderer->Surface();
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }
    // Compares red, green and blue one by one, and the tolerance is inclusive: 0x24A040 is near
    // 0x20A040 at 4 but not at 3.
    static bool Near(uint32_t color, uint32_t want, int tolerance) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((color >> shift) & 0xFF);
            const int b = static_cast<int>((want >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance) return false;
        }
        return true;
    }
    // Counts over a half-open area, so a 300 × 60 box is 18000 pixels. The rectangle has to lie
    // within the surface, because Pixel does no clipping.
    int CountNear(RenderRect r, uint32_t want, int tolerance) const {
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                count += Near(Pixel(x, y), want, tolerance);
            }
        }
        return count;
    }

    test::ScratchDir pictures;
    // The scene refers to this renderer and is declared after it, so it is destroyed first.
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    DemoScene demo;
};

TEST_F(SceneRendererPixels, DemoSceneShowsStageSpriteAndLabelColours) {
    engine.Step();
    // The stage: the forest green wherever nothing else is drawn.
    EXPECT_TRUE(Near(Pixel(20, 20), 0x20A040, 4));
    EXPECT_TRUE(Near(Pixel(500, 900), 0x20A040, 4));
    // The hero, 2 × 2 units at (2, 0, 1), one unit = 48 pixels, up and right of centre.
    EXPECT_TRUE(Near(Pixel(260 + 96, 462 - 48), 0x2040E0, 4));
    // The label: red text in its box, and green stage around its letters.
    const RenderRect title{110.0f, 462.0f - 300.0f - 30.0f, 300.0f, 60.0f};
    // Letter edges are blended with the green behind them, so red gets a wide tolerance and only a
    // modest count is asked for.
    EXPECT_GT(CountNear(title, 0xFF0000, 40), 50);
    EXPECT_GT(CountNear(title, 0x20A040, 4), 1000);
    // The button picture.
    EXPECT_TRUE(Near(Pixel(260, 462 + 300), 0x808080, 4));
}

TEST_F(SceneRendererPixels, ScreenshotWritesTheFrameAsPng) {
    // The test does not create the shots directory, so saving the picture has to.
    const auto file = pictures / "shots" / "frame.png";
    // The request only marks the frame to come. The step draws it, writes the file and clears the
    // pending state.
    scene->RequestScreenshot(file);
    engine.Step();
    EXPECT_FALSE(scene->ScreenshotPending());
    SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 520);
    EXPECT_EQ(png->h, 924);
}

TEST_F(SceneRendererPixels, MissingPictureIsAPlaceholderLoggedOnce) {
    demo.hero->GetComponent<Sprite>()->SetPicture("Nowhere");
    // Capturing starts before the first frame that looks the picture up. Three frames then ask for
    // it, and one line may be logged.
    LogCapture log;
    engine.RunFrames(3);
    EXPECT_EQ(log.Count("Picture missing: Nowhere"), 1u);
    // Something is drawn over the stage where the hero stands.
    EXPECT_FALSE(Near(Pixel(260 + 96, 462 - 48), 0x20A040, 4));
}

TEST_F(SceneRendererPixels, HangulLabelRendersWithAKoreanFont) {
    // Face() is optional, so this has to stop the test before the next line dereferences it.
    ASSERT_TRUE(renderer->Fonts().Face().has_value());
    EXPECT_TRUE(renderer->Fonts().Face()->hasHangul) << renderer->Fonts().Face()->family;
    auto* label = demo.title->GetComponent<Label>();
    // The first word keeps the label's own red and the tag turns the rest white, so each colour
    // proves that its part was drawn.
    label->SetText("광부 [ffffff]한글");
    EXPECT_GT(renderer->TextWidth("광부", 40, false), 40.0f);
    engine.Step();
    const RenderRect title{110.0f, 462.0f - 300.0f - 30.0f, 300.0f, 60.0f};
    EXPECT_GT(CountNear(title, 0xFF0000, 40), 50);
    EXPECT_GT(CountNear(title, 0xFFFFFF, 30), 50);
}

TEST_F(SceneRendererPixels, LongLinesWrapAtSpacesInsideTheLabel) {
    auto* label = demo.title->GetComponent<Label>();
    label->SetFontSize(24);
    label->SetSize({150.0f, 120.0f});
    label->SetText("wrap these words nicely [ffffff]please");
    engine.Step();
    // The box: x 185..335, y 102..222 in render pixels.
    const RenderRect left{0.0f, 102.0f, 180.0f, 120.0f};
    const RenderRect right{340.0f, 102.0f, 180.0f, 120.0f};
    // The two areas stop 5 pixels short of the box on either side, so a soft glyph edge at the
    // border does not count as overflow.
    EXPECT_EQ(CountNear(left, 0xFF0000, 60) + CountNear(right, 0xFF0000, 60), 0);
    // The first line lies in the top 40 rows in red. The last word, in white, has been pushed down
    // into the bottom 40, so the text takes up several lines.
    EXPECT_GT(CountNear({185.0f, 102.0f, 150.0f, 40.0f}, 0xFF0000, 60), 20);
    EXPECT_GT(CountNear({185.0f, 182.0f, 150.0f, 40.0f}, 0xFFFFFF, 60), 20);

    label->SetWrap(false);
    engine.Step();
    // Unwrapped, the line sticks out of its box. Its start is red and its end white, hence a
    // different colour on each side.
    EXPECT_GT(CountNear(left, 0xFF0000, 60) + CountNear(right, 0xFFFFFF, 60), 20);
}

TEST_F(SceneRendererPixels, SteadyFramesReuseTheirTextures) {
    // The first frames fill the cache, so the count is taken after them.
    engine.RunFrames(2);
    const size_t cached = renderer->CachedTextures();
    engine.RunFrames(5);
    EXPECT_EQ(renderer->CachedTextures(), cached);
    demo.title->GetComponent<Label>()->SetText("Changed");
    engine.Step();
    // The new text gets its own texture, while the one for the old text is still held after a
    // single frame.
    EXPECT_EQ(renderer->CachedTextures(), cached + 1);
}

// Pictures drawn straight through the SDL software renderer.
class PicturePixels : public ::testing::Test {
  protected:
    static constexpr const char* kRound =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">)"
        R"(<rect width="96" height="96" rx="28" fill="#ffffff"/></svg>)";

    void SetUp() override {
        // The temporary stream is closed at the end of this statement, so the picture is
        // completely written before the renderer can read it.
        std::ofstream(pictures.Path() / "Round.svg") << kRound;
        renderer = SdlRenderer::CreateOffscreen({200, 200}, pictures.Path());
        ASSERT_NE(renderer, nullptr);
    }
    // Rounds to the nearest step: 0.5 gives 128 and 0.6 gives 153. The value must lie in 0..1, or
    // the cast goes out of range.
    static uint8_t Channel(float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); }
    // SDL's own software renderer on a surface cleared to `clear`, with the
    // picture `svg` rasterised at `side` pixels as a texture tinted by `tint`.
    struct Reference {
        // The order matters on destruction, which runs in reverse: the texture goes before its
        // renderer, and the renderer before the surface it draws on.
        SurfacePtr surface;
        SdlRendererPtr renderer;
        TexturePtr texture;
    };
    static Reference SdlReference(glm::vec4 clear, const std::string& svg, int side,
                                  glm::vec4 tint) {
        Reference r;
        r.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888));
        r.renderer.reset(SDL_CreateSoftwareRenderer(r.surface.get()));
        SDL_SetRenderDrawColor(r.renderer.get(), Channel(clear.r), Channel(clear.g),
                               Channel(clear.b), 255);
        SDL_RenderClear(r.renderer.get());
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, side, side));
        // The SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(rw);
        // The texture stays null on failure, which is why callers assert on it before they copy
        // from it.
        if (!loaded) return r;
        SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        r.texture.reset(SDL_CreateTextureFromSurface(r.renderer.get(), argb.get()));
        SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(r.texture.get(), Channel(tint.r), Channel(tint.g), Channel(tint.b));
        SDL_SetTextureAlphaMod(r.texture.get(), Channel(tint.a));
        return r;
    }
    // Pixels of `area` with a channel more than `tolerance` off between the
    // frame drawn and `expected`.
    int Differing(const SDL_Surface* expected, SDL_Rect area, int tolerance = 0) const {
        int differing = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                const auto pixel = [x, y](const SDL_Surface* s) {
                    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                    return reinterpret_cast<const uint32_t*>(row)[x];
                };
                const uint32_t a = pixel(renderer->Surface());
                const uint32_t b = pixel(expected);
                bool off = false;
                for (int shift = 0; shift < 32; shift += 8) {
                    // The shift binds tighter than the mask, so this reads as (a >> shift) & 0xFF.
                    // Converting to int lets the difference go negative.
                    off |= std::abs(static_cast<int>(a >> shift & 0xFF) -
                                    static_cast<int>(b >> shift & 0xFF)) > tolerance;
                }
                differing += off;
            }
        }
        return differing;
    }
    uint8_t Red(const SDL_Surface* s, int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        return static_cast<uint8_t>((reinterpret_cast<const uint32_t*>(row)[x] >> 16) & 0xFF);
    }

    test::ScratchDir pictures;
    std::unique_ptr<SdlRenderer> renderer;
};

// A corner drawn 16 pixels wide is the picture's corner rasterised at that
// size (a third of the picture is its corner), pixel for pixel: resampling a
// corner drawn at another size leaves steps along its curve.
TEST_F(PicturePixels, CornersAreRasterisedAtTheirDrawnSize) {
    renderer->BeginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    PictureDraw draw;
    draw.picture = "Round";
    draw.rect = {10.0f, 10.0f, 180.0f, 120.0f};
    // A 16-pixel corner is a third of the picture, so the raster to compare with is 48 pixels
    // wide. The radius of 28 in 96 becomes 14 there, so the whole curve fits in the corner.
    draw.sliceBorder = 16.0f;
    renderer->DrawPicture(draw);

    SDL_RWops* rw = SDL_RWFromConstMem(kRound, static_cast<int>(std::strlen(kRound)));
    SurfacePtr corner(IMG_LoadSizedSVG_RW(rw, 48, 48));
    SDL_RWclose(rw);
    ASSERT_NE(corner, nullptr);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(corner.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
            // White with the rasteriser's coverage, over black.
            const int want =
                static_cast<int>(pixel >> 24) * static_cast<int>((pixel >> 16) & 0xFF) / 255;
            differing += std::abs(Red(renderer->Surface(), 10 + x, 10 + y) - want) > 3;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A panel's stretched slices whose rows (or, at the sides, columns) are each of
// one colour (flat, or banded across) are filled, not stretched: the pixels are
// those SDL gives for the nine stretched copies with the same tint and alpha.
TEST_F(PicturePixels, BandsOfOneColourAreFilledAsTheirStretchedCopiesWouldBe) {
    constexpr const char* kHead =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">)"
        R"(<rect width="96" height="96" rx="28" fill="#4080c0"/>)";
    // The bands span y 36..41 and 52..61 of 96, which is 18..20.5 and 26..30.5 in the 48-pixel
    // raster. Both stay in the middle slice, rows 16..32, and the half rows add blended colours.
    const std::string pictures[] = {
        std::string(kHead) + "</svg>",
        std::string(kHead) + R"(<rect y="36" width="96" height="5" fill="#f0e010" opacity="0.5"/>)"
                             R"(<rect y="52" width="96" height="9" fill="#102030"/></svg>)",
    };
    const glm::vec4 clear{0.2f, 0.4f, 0.6f, 1.0f};
    // With an alpha below 1 the background shows through, so a pixel covered twice or left out at
    // a seam would differ.
    const glm::vec4 tint{1.0f, 0.5f, 0.75f, 0.6f};
    for (size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(pictures[i]);
        // A name of its own for each picture keeps the second pass from drawing one already loaded
        // for the first.
        const std::string name = "Middle" + std::to_string(i);
        // The local array hides the fixture's directory of the same name, hence this->.
        std::ofstream(this->pictures.Path() / (name + ".svg")) << pictures[i];
        renderer->BeginFrame(clear);
        PictureDraw draw;
        draw.picture = name;
        // The height of 121 leaves 121 - 32 = 89 rows for the 16 in the middle, which is no whole
        // multiple, so the rounding of stretched rows is tested too.
        draw.rect = {10.0f, 10.0f, 180.0f, 121.0f};
        draw.sliceBorder = 16.0f;
        draw.color = tint;
        renderer->DrawPicture(draw);
        renderer->EndFrame();

        const Reference sdl = SdlReference(clear, pictures[i], 48, tint);
        ASSERT_NE(sdl.texture, nullptr);
        // The nine slices: 16-pixel corners of the 48-pixel raster kept, the rest stretched.
        const int srcEdges[4] = {0, 16, 32, 48};
        // The inner edges lie 16 pixels inside the rectangle: 10 + 16 = 26 and 190 - 16 = 174
        // across, 131 - 16 = 115 down.
        const int dstX[4] = {10, 26, 174, 190};
        const int dstY[4] = {10, 26, 115, 131};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect src{srcEdges[col], srcEdges[row], 16, 16};
                const SDL_Rect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col],
                                   dstY[row + 1] - dstY[row]};
                SDL_RenderCopy(sdl.renderer.get(), sdl.texture.get(), &src, &dst);
            }
        }
        // SDL may hold copies back in a queue, and presenting flushes them to the surface before
        // its pixels are read.
        SDL_RenderPresent(sdl.renderer.get());
        EXPECT_EQ(Differing(sdl.surface.get(), {10, 10, 180, 121}), 0);
    }
}

// Mirrored pictures, partly filled ones and opaque ones (copied without
// blending) come out as SDL's own flipped, blended copy of the picture gives
// them.
TEST_F(PicturePixels, MirroredFilledAndOpaquePicturesMatchSdlsCopy) {
    // The arrow differs between left and right, and its dot is translucent, so both a missing flip
    // and wrong blending show up.
    constexpr const char* kArrow =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        R"(<path d="M4 8 L60 32 L4 56 Z" fill="#e04020"/><circle cx="14" cy="14" r="8" )"
        R"(fill="#2040e0" opacity="0.6"/></svg>)";
    // The block covers its whole square without any transparency, and the light strip on one side
    // gives a flip away. With a colour alpha of 0.5 it still has to be blended.
    constexpr const char* kBlock =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        R"(<rect width="64" height="64" fill="#30a050"/><rect width="20" height="64" )"
        R"(fill="#f0f0f0"/></svg>)";
    struct Case {
        const char* picture;
        bool flipX;
        float fill;
        glm::vec4 color;
    };
    const Case cases[] = {
        {kArrow, true, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {kArrow, true, 0.5f, {0.5f, 1.0f, 0.8f, 0.7f}},
        {kArrow, false, 0.75f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {kBlock, false, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {kBlock, true, 1.0f, {1.0f, 1.0f, 1.0f, 0.5f}},
    };
    const glm::vec4 clear{0.2f, 0.4f, 0.6f, 1.0f};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << n);
        const std::string name = "Shape" + std::to_string(n++);
        std::ofstream(pictures.Path() / (name + ".svg")) << c.picture;
        renderer->BeginFrame(clear);
        PictureDraw draw;
        draw.picture = name;
        draw.rect = {20.0f, 30.0f, 64.0f, 64.0f};
        draw.flipX = c.flipX;
        draw.fill = c.fill;
        draw.color = c.color;
        renderer->DrawPicture(draw);
        renderer->EndFrame();

        const Reference sdl = SdlReference(clear, c.picture, 64, c.color);
        ASSERT_NE(sdl.texture, nullptr);
        // A fill of 0.5 shows 32 of the 64 columns and 0.75 shows 48. The left part of the source
        // is taken, and a flip mirrors it within that narrower area.
        const int shown = static_cast<int>(64.0f * c.fill);
        const SDL_Rect src{0, 0, shown, 64};
        const SDL_Rect dst{20, 30, shown, 64};
        SDL_RenderCopyEx(sdl.renderer.get(), sdl.texture.get(), &src, &dst, 0.0, nullptr,
                         c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderPresent(sdl.renderer.get());
        // SDL blends an untinted copy that it does not stretch with its own
        // shortcut, rounding by 256ths: two steps off at most.
        const bool shortcut = c.color == glm::vec4(1.0f);
        // The whole surface is compared, so anything drawn outside the picture's rectangle fails
        // as well. Tinted or translucent cases must match exactly.
        EXPECT_EQ(Differing(sdl.surface.get(), {0, 0, 200, 200}, shortcut ? 2 : 0), 0);
    }
}

}  // namespace
}  // namespace dravel::platform::testing
