// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/GameLoop.h"
#include "platform/engine/DemoScene.h"
#include "platform/engine/EngineFixture.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/render/SdlDeleter.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Slider.h"

namespace dravel::app {
namespace {

using platform::testing::DemoScene;

// Runs driver scripts against a demo scene on an offscreen renderer and checks what they leave in
// the widgets, the clock, the log and files. The fixture is built anew for each test; Play then
// loads a script, attaches the driver and returns when the loop ends, so results are checked after
// it. The expected frame counts and drag steps rest on 45 frames per second of game time.
class DriverTest : public platform::testing::EngineTest {
  protected:
    void SetUp() override {
        platform::testing::WriteDemoPictures(dir);
        renderer = platform::SdlRenderer::CreateOffscreen({520, 924}, dir.Path());
        ASSERT_NE(renderer, nullptr);
        loop = std::make_unique<GameLoop>(engine, *renderer);
        // The driver takes the loop's scene and the loop takes the renderer, which fixes the order
        // of these steps.
        driver = std::make_unique<Driver>(engine, loop->Scene(), out);
        platform::testing::BuildDemoScene(engine, demo);
    }
    void Play(const std::string& script, RunOptions options = {}) {
        std::istringstream in(script);
        driver->Load(in);
        loop->SetDriver(driver.get());
        loop->Run(options);
    }
    platform::TextInput& Nick() { return *demo.input->GetComponent<platform::TextInput>(); }

    // Members are destroyed in reverse order: the driver goes before the stream and the loop it
    // was built with, and the loop before its renderer.
    test::ScratchDir dir;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::unique_ptr<GameLoop> loop;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;
    DemoScene demo;
};

TEST_F(DriverTest, TapTypeDumpAndScreenshotDriveTheDemoScene) {
    const auto shot = dir / "driver.png";
    Play(
        "# a short session\n"
        "tap UI Root/MainUI/Start\n"
        "tap Nick\n"
        "type 광부 Kim\n"
        "compose 광\n"
        "frames 2\n"
        "dump tree\n"
        "screenshot " +
        shot.string() + "\n");
    EXPECT_EQ(demo.clicks, 1);
    // The composed syllable stays apart from the committed text, so compose adds nothing here.
    EXPECT_EQ(Nick().Text(), "광부 Kim");
    EXPECT_EQ(Nick().Composing(), "광");
    EXPECT_NE(out.str().find("    Title [on] (0.00, 300.00, 0.00) \"Mine\"\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("  Cave [off]"), std::string::npos);
    platform::SurfacePtr png(IMG_Load(shot.c_str()));
    // Stops the test on a failed load, since the next check reads through the pointer.
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 520);
    EXPECT_TRUE(driver->Done());
}

TEST_F(DriverTest, TypeSendsAnEscapedHashAndStopsAtAComment) {
    // The script itself holds \#, which types a plain hash. The bare # starts the comment, and the
    // space before it is dropped too.
    Play("tap Nick\ntype Rock\\#1 # the rest is a comment\n");
    EXPECT_EQ(Nick().Text(), "Rock#1");
}

TEST_F(DriverTest, BadLinesAreLoggedAndTheScriptGoesOn) {
    // Must exist before Play to catch the messages that the script causes.
    platform::LogCapture log;
    Play(
        "bogus 1\n"
        "tap UI Root/Missing\n"
        "wait soon\n"
        "press f13\n"
        "drag 1 2 3\n"
        "dump tree " +
        (dir / "no-such-folder" / "tree.txt").string() +
        "\n"
        "dump prefs\n"
        "tap UI Root/MainUI/Start\n");
    // Lines count from 1. The first seven each fail in their own way, and the eighth still taps
    // the button, hence the single click.
    EXPECT_TRUE(log.Has("Driver line 1: unknown command: bogus 1"));
    EXPECT_TRUE(log.Has("Driver line 2: no object at UI Root/Missing"));
    EXPECT_TRUE(log.Has("Driver line 3: wait needs seconds: soon"));
    EXPECT_TRUE(log.Has("Driver line 4: unknown key: f13"));
    EXPECT_TRUE(log.Has("Driver line 5: drag needs x1 y1 x2 y2 seconds"));
    // Matches only a part, as the path in the message changes with the scratch folder.
    EXPECT_TRUE(log.HasPart("Driver line 6: cannot write"));
    EXPECT_TRUE(log.Has("Driver line 7: no preference store to dump"));
    EXPECT_EQ(demo.clicks, 1);
}

TEST_F(DriverTest, WaitsCountFramesAndGameTimeThenQuit) {
    Play("frames 3\nwait 1\nquit\nframes 100\n");
    EXPECT_TRUE(engine.QuitRequested());
    // Three counted frames plus one second at 45 frames make 48; quit ends the run before the last
    // 100 frames.
    EXPECT_EQ(engine.GetClock().FrameCount(), 3u + 45u);
}

TEST_F(DriverTest, DragMovesPointerZeroAcrossFramesThroughTheEventSystem) {
    platform::GameObject& go = Make("Volume", engine.GetWorld().FindPath("UI Root/MainUI"));
    // The screen is 520 by 924 with its origin at the centre, so x is 260 plus or minus half of
    // 200, and y is 462 + 100 = 562.
    go.GetTransform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    auto& slider = go.AddComponent<platform::Slider>();
    slider.SetSize({200.0f, 40.0f});
    std::vector<float> values;
    slider.SetOnValueChanged([&](float v) { values.push_back(v); });
    // The slider spans screen x 160..360 at y 562.
    Play("drag 160 562 360 562 0.1\n");
    ASSERT_EQ(values.size(), 5u);  // five frames of moves after the press at 0
    // 0.1 s is 4.5 frames, rounded up to 5. Each moves the pointer 40 of the 200 units, so the
    // first value is 0.2 and the last 1.
    EXPECT_FLOAT_EQ(values.front(), 0.2f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(DriverTest, SlideSetsASliderClampedToItsRangeAndTellsItsHandler) {
    platform::GameObject& go = Make("Amount", engine.GetWorld().FindPath("UI Root/MainUI"));
    auto& slider = go.AddComponent<platform::Slider>();
    std::vector<float> values;
    slider.SetOnValueChanged([&](float v) { values.push_back(v); });
    platform::LogCapture log;
    // 7 is clamped to 1 and -3 to 0, while nan is refused as a bad argument instead of being
    // clamped.
    Play(
        "slide UI Root/MainUI/Amount 0.25\n"
        "slide UI Root/MainUI/Amount 7\n"
        "slide UI Root/MainUI/Amount 9\n"
        "slide UI Root/MainUI/Amount -3\n"
        "slide UI Root/MainUI/Amount nan\n"
        "slide UI Root/MainUI/Start 0.5\n");
    // 9 leaves it at 1, where 7 put it: no change to tell.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_TRUE(
        log.Has("Driver line 5: slide needs a path and a value: UI Root/MainUI/Amount nan"));
    EXPECT_TRUE(log.Has("Driver line 6: no slider at UI Root/MainUI/Start"));
}

TEST_F(DriverTest, DumpsTheStoredPreferencesIntoAFile) {
    platform::PreferenceStore store(dir.Path());
    store.SetString("ID", "device-7");
    store.SetInt("Review", 3);
    // The function refers to a store local to this test, so the dump has to run before the test
    // returns.
    driver->SetPrefsSource([&store] { return store.ToText(); });
    const auto file = dir / "prefs.txt";
    Play("dump prefs " + file.string() + "\n");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, store.ToText() + "\n");
    // The stored words are looked for as well, since the comparison above would also hold if
    // ToText left them out.
    EXPECT_NE(text.find("device-7"), std::string::npos);
    EXPECT_NE(text.find("Review"), std::string::npos);
}

TEST_F(DriverTest, HeadlessRunsEndAfterTheirSecondsWithAScreenshot) {
    const auto shot = dir / "end.png";
    RunOptions options;
    options.seconds = 0.5;
    options.screenshot = shot;
    loop->Run(options);
    // No script is attached, so the time limit alone ends the run: 0.5 s is 22.5 frames, and the
    // 23rd is the first to reach it.
    EXPECT_EQ(engine.GetClock().FrameCount(), 23u);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace dravel::app
