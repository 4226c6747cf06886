// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Turns SDL events into the engine's input: the mouse as pointer 0, fingers as
// pointers 1 and up, the game's keys, gamepads (Gamepads), typed UTF-8 text, window close as quit,
// minimising or losing focus as an application pause and coming back as its
// end. Event positions are window points, mapped through the window's
// letterbox to render pixels; the engine's screen points have their origin at
// the bottom left.

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "app/Gamepads.h"
#include "platform/engine/Engine.h"
#include "platform/render/Letterbox.h"

namespace dravel::app {

class SdlInput {
  public:
    explicit SdlInput(glm::ivec2 renderSize)
        : renderSize_(renderSize), box_(renderSize, renderSize), windowPoints_(renderSize) {}

    // Where the render sits in the window, and the window's size in points.
    void SetView(const platform::Letterbox& box, glm::ivec2 windowPoints) {
        box_ = box;
        windowPoints_ = windowPoints;
    }

    void Handle(const SDL_Event& event, platform::Engine& engine);
    // Before the frame's events: a syllable the game committed itself is
    // dropped from the input method, and its own late commit of it ignored.
    void DropCommittedComposition(platform::Engine& engine);
    static std::optional<platform::Key> KeyOf(SDL_Keycode key);

  private:
    static constexpr size_t kFingers = 10;

    void Pointer(platform::Engine& engine, platform::PointerEvent::Type type, int id, float x,
                 float y);
    void Finger(const SDL_TouchFingerEvent& finger, platform::Engine& engine);
    void Window(const SDL_WindowEvent& window, platform::Engine& engine);
    void Pause(platform::Engine& engine, bool paused);
    std::optional<int> FingerSlot(SDL_FingerID finger, bool claim);

    glm::ivec2 renderSize_;
    platform::Letterbox box_;
    glm::ivec2 windowPoints_;
    Gamepads gamepads_;
    std::array<std::optional<SDL_FingerID>, kFingers> fingers_{};
    // A syllable the game committed; the input method may still send it.
    std::string committedEcho_;
    bool mouseDown_ = false;
    bool paused_ = false;
};

}  // namespace dravel::app
