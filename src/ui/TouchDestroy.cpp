// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/TouchDestroy.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::ui {

void TouchDestroy::Start() { StartRoutine("Arm", Arm()); }

platform::Routine TouchDestroy::Arm() {
    co_await platform::WaitSeconds(kArmSeconds);
    _DestroyOn = true;
}

void TouchDestroy::OnClick(const platform::PointerEventData&) {
    if (!_DestroyOn) return;
    // A target that was set and is gone already leaves nothing to remove.
    platform::GameObject* target = _Target.Id() ? _Target.Get() : gameObject().Parent();
    if (target != nullptr) target->GetWorld().Destroy(*target);
}

}  // namespace dravel::ui
