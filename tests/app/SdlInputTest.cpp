// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <vector>

#include "app/SdlInput.h"
#include "app/Window.h"
#include "platform/engine/EngineFixture.h"
#include "platform/io/ScratchDir.h"
#include "platform/render/SdlDeleter.h"

namespace dravel::app {
namespace {

using platform::Key;
using platform::PointerEvent;

// Feeds hand-made SDL events to SdlInput and checks what the engine's input then reports:
// pointers, keys, text, pauses and the wish to quit. The fixture builds events with small helpers
// and passes them straight to Handle, past SDL's own queue. Pointers, keys and text are read after
// an engine step, while pause and quit are checked without one. The Window tests at the end need
// no fixture; the last opens a real window and sends its event through SDL's queue.
struct PauseLog : platform::Component {
    std::vector<bool>* log;
    explicit PauseLog(std::vector<bool>* l) : log(l) {}
    void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

class SdlInputTest : public platform::testing::EngineTest {
  protected:
    void Send(const SDL_Event& e) { input.Handle(e, engine); }
    // Fills the button member even for a motion event. That works because SDL2 keeps x and y at
    // the same place in both structs.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A nonzero repeat marks the keyboard's auto-repeat of a key that is already held.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Steps one frame first, so call it once after the events of a test are sent; they come back
    // as that frame's batch.
    std::vector<PointerEvent> Pointers() {
        engine.Step();
        return engine.GetInput().PointerEvents();
    }

    // The render size that positions are measured in: finger fractions are scaled by it and y is
    // turned over against its height of 924.
    SdlInput input{{520, 924}};
};

TEST_F(SdlInputTest, MouseIsPointerZeroWithScreenYUp) {
    Send(Mouse(SDL_MOUSEMOTION, 5, 5));  // no button held: nothing
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 24));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 124;
    Send(move);
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 124));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // a touch's copy
    const auto events = Pointers();
    // Five events went in and three come out: the motion before the press and the touch's copy are
    // dropped. Window y 24 becomes 924 - 24 = 900, and 124 becomes 800.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].touchId, 0);
    EXPECT_FLOAT_EQ(events[0].x, 100.0f);
    EXPECT_FLOAT_EQ(events[0].y, 900.0f);
    EXPECT_EQ(events[1].type, PointerEvent::Type::Move);
    EXPECT_FLOAT_EQ(events[1].y, 800.0f);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
}

TEST_F(SdlInputTest, FingersGetSmallIdsOfTheirOwn) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.5f));
    Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 7, 0.0f, 1.0f));
    Send(Finger(SDL_FINGERMOTION, 12345, 0.0f, 0.0f));  // never went down
    const auto events = Pointers();
    // Id 0 belongs to the mouse, so fingers count from 1: 9001 gets 1 and 42 gets 2. Once 9001
    // lifts, finger 7 takes over 1. The position 0.5, 0.25 becomes 0.5 * 520 = 260 and 0.75 * 924
    // = 693.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].touchId, 1);
    EXPECT_FLOAT_EQ(events[0].x, 260.0f);
    EXPECT_FLOAT_EQ(events[0].y, 693.0f);
    EXPECT_EQ(events[1].touchId, 2);
    EXPECT_EQ(events[2].touchId, 1);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(events[3].touchId, 1);  // the freed slot is reused
    EXPECT_FLOAT_EQ(events[3].y, 0.0f);
}

TEST_F(SdlInputTest, KeysTextQuitAndPause) {
    std::vector<bool> pauses;
    Make("Game").AddComponent<PauseLog>(&pauses);
    engine.Step();
    Send(KeyEvent(SDL_KEYDOWN, SDLK_w));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_F1));
    engine.Step();
    EXPECT_TRUE(engine.GetInput().GetKeyDown(Key::W));
    EXPECT_TRUE(engine.GetInput().GetKeyDown(Key::Enter));
    // A repeat must leave W held without reporting a new press, or holding a key would act like
    // pressing it again and again.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_w, 1));
    Send(KeyEvent(SDL_KEYUP, SDLK_RETURN));
    engine.Step();
    EXPECT_TRUE(engine.GetInput().GetKey(Key::W));
    EXPECT_FALSE(engine.GetInput().GetKeyDown(Key::W));
    EXPECT_FALSE(engine.GetInput().GetKey(Key::Enter));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "한", sizeof(text.text.text));
    Send(text);
    engine.Step();
    EXPECT_EQ(engine.GetInput().Text(), "한");

    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    // Losing focus and then being minimised is one pause, so a single true is logged. No step lies
    // between, so the components hear of it while Handle runs.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(engine.QuitRequested());
}

// Composition and committed text live in different members of the event union, so the type decides
// which one is filled.
SDL_Event TextEvent(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    } else {
        SDL_strlcpy(e.edit.text, text, sizeof(e.edit.text));
    }
    return e;
}

// The game commits a syllable itself (a button pressed mid-syllable); an
// input method that commits it too must not type it a second time.
TEST_F(SdlInputTest, SyllableTheGameCommittedIsNotTypedAgainByTheInputMethod) {
    Send(TextEvent(SDL_TEXTEDITING, "부"));
    engine.Step();
    EXPECT_EQ(engine.GetInput().CommitComposition(), "부");
    // Called after CommitComposition has handed the syllable to the game. The input method then
    // ends its composition with an empty edit and its own commit, and that commit is the one to
    // swallow.
    input.DropCommittedComposition(engine);
    Send(TextEvent(SDL_TEXTEDITING, ""));
    Send(TextEvent(SDL_TEXTINPUT, "부"));
    engine.Step();
    EXPECT_EQ(engine.GetInput().Text(), "");
    EXPECT_EQ(engine.GetInput().Composition(), "");

    // Typed afresh, the same syllable counts.
    Send(TextEvent(SDL_TEXTEDITING, "ㅂ"));
    Send(TextEvent(SDL_TEXTINPUT, "부"));
    Send(TextEvent(SDL_TEXTINPUT, "부"));
    engine.Step();
    // Both commits of one frame are joined, and neither falls to the earlier drop.
    EXPECT_EQ(engine.GetInput().Text(), "부부");
}

TEST(Window, FitsThePortraitRenderInTheDesktop) {
    // The height is the limit in both cases. 520 * 1000 / 924 is 562.8 and 520 * 2000 / 924 is
    // 1125.5; the fraction is cut off, not rounded.
    EXPECT_EQ(Window::FitWindow({520, 924}, {1920, 1000}), glm::ivec2(562, 1000));
    EXPECT_EQ(Window::FitWindow({520, 924}, {2000, 2000}), glm::ivec2(1125, 2000));
}

TEST(Window, OpensWithTheOffscreenDriverAndPassesItsEvents) {
#if defined(__SANITIZE_ADDRESS__)
    // The video driver's GL libraries are unloaded before the leak check runs,
    // so their allocations show as leaks of an unknown module.
    GTEST_SKIP() << "video drivers under the address sanitizer";
#endif
    // CTest sets the driver; a run by hand without a display gets it here.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Engine engine;
    auto window = Window::Open("Dravel test");
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_EQ(window->RenderSize().x, 520);
    auto renderer = window->MakeRenderer(".");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Size(), window->RenderSize());
    // A screenshot has the window's drawable size.
    const test::ScratchDir dir;
    renderer->BeginFrame({1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(renderer->SaveScreenshot(dir / "window.png"));
    platform::SurfacePtr png(IMG_Load((dir / "window.png").c_str()));
    ASSERT_NE(png, nullptr);
    glm::ivec2 drawable{0, 0};
    // The expected size is asked of SDL, since the window is fitted to the desktop and its
    // drawable need not be the 520 wide render size.
    SDL_GetRendererOutputSize(SDL_GetRenderer(window->Handle()), &drawable.x, &drawable.y);
    EXPECT_EQ(glm::ivec2(png->w, png->h), drawable);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes through SDL's queue, so PumpEvents has to fetch it and pass it on to the engine.
    SDL_PushEvent(&quit);
    window->PumpEvents(engine);
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace dravel::app
