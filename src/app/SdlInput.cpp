// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/SdlInput.h"

#include <utility>

namespace dravel::app {

using platform::Key;
using platform::PointerEvent;

// Handle offers each SDL event to the gamepads first, then turns the rest into keys, text, pointer
// events, pauses or a quit. Mouse and touch both end in Pointer, which converts window points to
// the engine's screen points, so SetView has to follow changes of the window. FingerSlot gives
// each touching finger a small id that stays the same until it lifts. DropCommittedComposition and
// the text cases of Handle share committedEcho_, which keeps a syllable from being typed twice.
// Keys that have no mapping here are ignored.
std::optional<Key> SdlInput::KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

void SdlInput::Pointer(platform::Engine& engine, PointerEvent::Type type, int id, float x,
                       float y) {
    const glm::vec2 render = box_.ToRender({x, y});
    // The render position counts y from the top: at a render height of 720, y 100 is pushed as
    // 620.
    engine.GetInput().PushPointer(
        {type, id, render.x, static_cast<float>(renderSize_.y) - render.y});
}

std::optional<int> SdlInput::FingerSlot(SDL_FingerID finger, bool claim) {
    // All slots are searched for the finger before a free one is claimed, because lifted fingers
    // leave gaps: a finger in slot 1 keeps it after slot 0 empties.
    for (size_t i = 0; i < kFingers; ++i) {
        if (fingers_[i] == finger) return static_cast<int>(i);
    }
    if (!claim) return std::nullopt;
    for (size_t i = 0; i < kFingers; ++i) {
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void SdlInput::Finger(const SDL_TouchFingerEvent& finger, platform::Engine& engine) {
    const bool down = finger.type == SDL_FINGERDOWN;
    const std::optional<int> slot = FingerSlot(finger.fingerId, down);
    // With ten fingers down, an eleventh gets no slot, and its moves and lift are dropped as well.
    if (!slot) return;
    // SDL gives touch positions as fractions of the window, while Pointer takes points: 0.25
    // across 800 points is 200.
    const float x = finger.x * static_cast<float>(windowPoints_.x);
    const float y = finger.y * static_cast<float>(windowPoints_.y);
    const PointerEvent::Type type = down                          ? PointerEvent::Type::Down
                                    : finger.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                  : PointerEvent::Type::Move;
    // Frees the slot for the next finger; the local copy of the index still gives the lift the
    // same id as its press. Ids start at 1 because the mouse is pointer 0.
    if (type == PointerEvent::Type::Up) fingers_[static_cast<size_t>(*slot)].reset();
    Pointer(engine, type, *slot + 1, x, y);
}

void SdlInput::Pause(platform::Engine& engine, bool paused) {
    // Minimising can bring a focus loss too, so a repeated state is dropped and the engine hears
    // of each change once.
    if (paused_ == paused) return;
    paused_ = paused;
    engine.SendApplicationPause(paused);
}

void SdlInput::Window(const SDL_WindowEvent& window, platform::Engine& engine) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Pause(engine, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Pause(engine, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            break;
        default:
            break;
    }
}

void SdlInput::DropCommittedComposition(platform::Engine& engine) {
    std::string committed = engine.GetInput().TakeCommitted();
    // Nothing newly committed leaves an earlier echo in place, since the input method may still
    // send that text in a later frame.
    if (committed.empty()) return;
    committedEcho_ = std::move(committed);
    SDL_ClearComposition();
}

void SdlInput::Handle(const SDL_Event& event, platform::Engine& engine) {
    if (gamepads_.Handle(event, engine)) return;
    platform::Input& input = engine.GetInput();
    switch (event.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            Window(event.window, engine);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are skipped, so a key held down counts as one press.
            if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) {
                event.type == SDL_KEYDOWN ? input.PressKey(*key) : input.ReleaseKey(*key);
            }
            break;
        case SDL_TEXTINPUT:
            input.SetComposition({});
            // The exchange clears the echo whatever text arrives, so it swallows one event at
            // most: after the game commits "ga", the first "ga" is skipped and a second one is
            // typed.
            if (std::exchange(committedEcho_, {}) != event.text.text)
                input.PushText(event.text.text);
            break;
        // An empty edit leaves the echo alone, as the late commit may still follow it.
        case SDL_TEXTEDITING:
            // A new syllable: the one the game committed is no longer pending.
            if (event.edit.text[0] != '\0') committedEcho_.clear();
            input.SetComposition(event.edit.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events; SDL's mouse copies of them are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            Pointer(engine, mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                    static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is not passed on, so pointer 0 moves only
            // between its press and release.
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                Pointer(engine, PointerEvent::Type::Move, 0, static_cast<float>(event.motion.x),
                        static_cast<float>(event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            Finger(event.tfinger, engine);
            break;
        default:
            break;
    }
}

}  // namespace dravel::app
