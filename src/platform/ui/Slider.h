// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A bar the player drags: pressing or dragging along it sets the value from
// the pointer's place between its left and right ends; a knob marks the value.
// Lives under "UI Root" (its rectangle is in UI units).

#include <functional>
#include <string>

#include "platform/ui/ProgressBar.h"

namespace dravel::platform {

class Slider : public ProgressBar {
  public:
    using Handler = std::function<void(float)>;

    Slider() { SetRaycastTarget(true); }

    const std::string& KnobPicture() const { return knob_; }
    void SetKnobPicture(std::string picture) { knob_ = std::move(picture); }
    // The knob's size in UI units.
    glm::vec2 KnobSize() const { return knobSize_; }
    void SetKnobSize(glm::vec2 size) { knobSize_ = size; }
    void SetOnValueChanged(Handler handler) { onChanged_ = std::move(handler); }
    // Sets the value as a drag would: clamped to 0..1, and the handler told
    // when it changed.
    void Move(float value);

    void OnPress(bool pressed, const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

  private:
    void SetFromScreen(float screenX);

    std::string knob_ = "Joystick_Knob";
    glm::vec2 knobSize_{36.0f, 36.0f};
    Handler onChanged_;
};

}  // namespace dravel::platform
