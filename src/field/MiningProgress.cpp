// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/MiningProgress.h"

#include "field/AutoTargetPosition.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Hands values on to two components: the bar found on Awake takes the progress, and the
// AutoTargetPosition on this same object takes the target. Without the matching component a call
// does nothing.
void MiningProgress::Awake() {
    if (platform::GameObject* bar = gameObject().Find("Progress")) {
        _Progress = bar->GetComponent<platform::ProgressBar>();
    }
}

void MiningProgress::SetTarget(platform::GameObject* target) {
    if (auto* follow = gameObject().GetComponent<AutoTargetPosition>()) follow->SetTarget(target);
}

void MiningProgress::SetProgress(float value) {
    if (platform::ProgressBar* bar = _Progress.Get()) bar->SetValue(value);
}

}  // namespace dravel::field
