// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "app/Gamepads.h"

#include <algorithm>
#include <string>

#include "platform/io/Log.h"

namespace dravel::app {

using platform::Key;
using platform::Log;

// Handle passes SDL controller events to Add, Remove, Button and Motion, which keep one Pad per
// joystick instance id and forward its state to the engine's input. A Pad remembers its held keys,
// so that unplugging can release them, and its last stick position, since an axis event carries
// one coordinate only. If SDL's subsystem does not start, started_ stays false and the destructor
// skips the matching shutdown.
Gamepads::Gamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Warn(std::string("Gamepads: unavailable: ") + SDL_GetError());
}

// Controllers are closed while the subsystem that owns them is still running.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<Key> Gamepads::KeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        default:
            return std::nullopt;
    }
}

// SDL's lowest value, -32768, divides to slightly below -1, which the clamp corrects; 16384 gives
// about 0.5.
float Gamepads::Axis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

void Gamepads::Add(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warn(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index serves only for opening. Later events name the pad by its instance id, so
    // that is the map's key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(id)) {
        // Already open: SDL counts each opening.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Write(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

void Gamepads::Remove(SDL_JoystickID id, platform::Engine& engine) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) return;
    platform::Input& input = engine.GetInput();
    // Must run before the erase below, which discards the held set; otherwise a button down at
    // unplugging would leave its key pressed.
    for (const Key key : found->second.held) input.ReleaseKey(key);
    if (steering_ == id) {
        input.SetPadStick(glm::vec2(0.0f));
        steering_.reset();
    }
    SDL_GameControllerClose(found->second.controller);
    pads_.erase(found);
    Log::Write("Gamepad disconnected");
}

void Gamepads::Button(const SDL_ControllerButtonEvent& button, platform::Engine& engine) {
    const auto found = pads_.find(button.which);
    const std::optional<Key> key = KeyOf(button.button);
    if (found == pads_.end() || !key) return;
    platform::Input& input = engine.GetInput();
    if (button.state == SDL_PRESSED) {
        found->second.held.insert(*key);
        // A release is forwarded only if this pad's press was recorded, so a stray one does not
        // reach the engine.
        input.PressKey(*key);
    } else if (found->second.held.erase(*key) > 0) {
        input.ReleaseKey(*key);
    }
}

void Gamepads::Motion(const SDL_ControllerAxisEvent& axis, platform::Engine& engine) {
    const auto found = pads_.find(axis.which);
    if (found == pads_.end()) return;
    glm::vec2& stick = found->second.stick;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick.x = Axis(axis.value);
    } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y grows downwards; the stick's grows upwards, as on screen.
        stick.y = -Axis(axis.value);
    } else {
        // The right stick and the triggers end here, so they cannot take over the steering.
        return;
    }
    steering_ = axis.which;
    // Both coordinates are sent, the unchanged one from its last event: with x at 0.5, a raw y of
    // -32767 sends (0.5, 1).
    engine.GetInput().SetPadStick(stick);
}

bool Gamepads::Handle(const SDL_Event& event, platform::Engine& engine) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which, engine);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(event.cbutton, engine);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Motion(event.caxis, engine);
            return true;
        default:
            return false;
    }
}

}  // namespace dravel::app
