// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/KeyPress.h"

#include "platform/engine/Engine.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/GameObject.h"

namespace dravel::platform {

// Turns a key going down and up into pointer events at the widget's projected centre, with held_
// pairing each Down with one Up.
void KeyPress::Push(PointerEvent::Type type) {
    Input& input = engine().GetInput();
    const glm::vec3 point = UiCamera::From(input).WorldToScreenPoint(transform().Position());
    input.PushPointer({type, TouchId(), point.x, point.y});
}

void KeyPress::Update() {
    const Input& input = engine().GetInput();
    if (!held_ && input.GetKeyDown(key_)) {
        Push(PointerEvent::Type::Down);
        held_ = true;
    } else if (held_ && !input.GetKey(key_)) {
        Push(PointerEvent::Type::Up);
        held_ = false;
    }
}

// Update may not run again to see the key rise, so the Up is sent here. Clearing held_ makes a
// later press need a fresh key-down.
void KeyPress::OnDisable() {
    if (!held_) return;
    Push(PointerEvent::Type::Up);
    held_ = false;
}

}  // namespace dravel::platform
