// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/Slider.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/render/UiCamera.h"

namespace dravel::platform {

// Pressing and dragging both turn the pointer's x into a share of the bar's width and hand it to
// Move; a release changes nothing.
void Slider::OnPress(bool pressed, const PointerEventData& data) {
    if (pressed) SetFromScreen(data.x);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromScreen(data.x); }

void Slider::SetFromScreen(float screenX) {
    const UiCamera ui = UiCamera::From(engine().GetInput());
    const float x = ui.ScreenToWorldPoint({screenX, 0.0f, 0.0f}).x;
    const float width = Size().x * std::abs(transform().LossyScale().x);
    if (width <= 0.0f) return;
    const float left = transform().Position().x - width * 0.5f;
    // A bar 200 wide at x = 50 starts at -50, so a pointer at 0 gives 50 / 200 = 0.25.
    Move((x - left) / width);
}

void Slider::Move(float value) {
    const float before = Value();
    SetValue(value);
    // Compared after clamping, so dragging on past an end does not call the handler again.
    if (Value() != before && onChanged_) onChanged_(Value());
}

}  // namespace dravel::platform
