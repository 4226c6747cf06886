// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/TouchHide.h"

#include "platform/scene/GameObject.h"

namespace dravel::ui {

// Start begins a delay that ends by setting _HideOn, and OnClick ignores touches until then.
void TouchHide::Start() { StartRoutine("Arm", Arm()); }

platform::Routine TouchHide::Arm() {
    co_await platform::WaitSeconds(kArmSeconds);
    _HideOn = true;
}

void TouchHide::OnClick(const platform::PointerEventData&) {
    if (!_HideOn) return;
    // A target that was set but is gone gives null, so the touch then hides nothing.
    platform::GameObject* target = _Target.Id() ? _Target.Get() : &gameObject();
    if (target != nullptr) target->SetActive(false);
}

}  // namespace dravel::ui
