// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game controllers SDL knows, opened as they are plugged in (and those
// present at start) and closed as they are pulled out. The left stick is the
// engine's pad stick, y up; the south button is the pad's south key (it
// presses the mining button), east is the back key and start the pad's start
// key (the settings menu). A pad pulled out lets go of its buttons, and of
// the stick when it was the one steering.

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace dravel::app {

class Gamepads {
  public:
    // Starts SDL's game controller support; without it (logged) no pad is seen.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the controller events; false for every other event.
    bool Handle(const SDL_Event& event, platform::Engine& engine);
    size_t Count() const { return pads_.size(); }

    // The engine key of a controller button, if the game uses it.
    static std::optional<platform::Key> KeyOf(Uint8 button);
    // A stick axis from SDL's range to -1 .. 1.
    static float Axis(Sint16 value);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        glm::vec2 stick{0.0f};
        std::set<platform::Key> held;
    };

    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id, platform::Engine& engine);
    void Button(const SDL_ControllerButtonEvent& button, platform::Engine& engine);
    void Motion(const SDL_ControllerAxisEvent& axis, platform::Engine& engine);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    // The pad whose stick moved last steers.
    std::optional<SDL_JoystickID> steering_;
};

}  // namespace dravel::app
