// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/AutoTargetPosition.h"

#include "platform/scene/GameObject.h"

namespace dravel::field {

void AutoTargetPosition::LateUpdate() {
    if (platform::GameObject* target = _Target.Get()) {
        transform().SetPosition(target->GetTransform().Position());
    }
}

}  // namespace dravel::field
