// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// What the player did this frame: keys held, pressed and released; pointer
// presses, moves and releases with touch ids in screen pixels; typed text and
// the input method's text still being composed; a gamepad's buttons (as keys)
// and its left stick.
// The window and the headless driver feed it alike; the frame loop clears the
// per-frame parts at the start of each frame.

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dravel::platform {

// PadSouth and PadStart are a gamepad's south and start buttons; its east
// button is the back key, Escape.
enum class Key {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Escape,
    Enter,
    Backspace,
    Space,
    PadSouth,
    PadStart
};

// Screen points are pixels with the origin at the bottom left and y up.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
};

class Input {
  public:
    // Called by the frame loop before delivering the frame's events.
    void BeginFrame();

    void PressKey(Key key);
    void ReleaseKey(Key key);
    bool GetKey(Key key) const { return held_.contains(key); }
    bool GetKeyDown(Key key) const { return down_.contains(key); }
    bool GetKeyUp(Key key) const { return up_.contains(key); }

    void PushPointer(PointerEvent event) { queued_.push_back(event); }
    // The frame's pointer events, in order.
    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    void PushText(std::string_view utf8) { queuedText_ += utf8; }
    const std::string& Text() const { return text_; }
    // The syllable the input method is composing; it stays until the method
    // replaces it, and committed text arrives through PushText.
    void SetComposition(std::string_view utf8);
    const std::string& Composition() const { return composition_; }
    // The game ends the composition itself (a button pressed, Enter, focus
    // lost): returns the syllable and clears it. The window then tells the
    // input method to drop it (TakeCommitted), so that it is not typed twice.
    std::string CommitComposition();
    // The syllables the game committed since the last call.
    std::string TakeCommitted() { return std::exchange(committed_, {}); }

    // The gamepad's left stick, each component from -1 to 1 with y up; (0, 0)
    // at rest and with no pad. It holds until the pad reports again.
    glm::vec2 PadStick() const { return padStick_; }
    void SetPadStick(glm::vec2 stick) { padStick_ = stick; }

    // Desktops emulate the stick with keys; handhelds do not.
    bool IsHandheld() const { return handheld_; }
    void SetHandheld(bool handheld) { handheld_ = handheld; }

    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(float w, float h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }

  private:
    std::set<Key> held_, down_, up_, queuedDown_, queuedUp_;
    std::vector<PointerEvent> queued_, events_;
    std::string queuedText_, text_, composition_, committed_;
    glm::vec2 padStick_{0.0f};
    bool handheld_ = false;
    float screenWidth_ = 520.0f;
    float screenHeight_ = 924.0f;
};

}  // namespace dravel::platform
