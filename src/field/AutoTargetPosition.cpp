// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/AutoTargetPosition.h"

#include "platform/scene/GameObject.h"

namespace dravel::field {

void AutoTargetPosition::SetTarget(platform::GameObject* target) {
    _Target = target;
    Rouse();
}

void AutoTargetPosition::LateUpdate() {
    platform::GameObject* target = _Target.Get();
    // A target that is gone never comes back: only a new one ends the doze.
    if (target == nullptr) {
        DozeUntilMoved({});
        return;
    }
    const platform::Transform& from = target->GetTransform();
    platform::Transform& to = transform();
    if (copied_ == Copy{target->Id(), from.Changes(), to.Changes()}) {
        DozeUntilMoved({target, &gameObject()});
        return;
    }
    to.SetPosition(from.Position());
    // Read back, so that a later move of a parent counts as a change of ours.
    to.Position();
    copied_ = {target->Id(), from.Changes(), to.Changes()};
}

}  // namespace dravel::field
