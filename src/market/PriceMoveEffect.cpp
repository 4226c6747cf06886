// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/PriceMoveEffect.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Panel.h"

namespace dravel::market {

// Plays one rise and fade per activation. Awake stores the resting place, OnEnable rewinds to it,
// and Update advances the time until it deactivates its own object.
void PriceMoveEffect::Awake() { _Start = transform().LocalPosition(); }

void PriceMoveEffect::OnEnable() {
    elapsed_ = 0.0f;
    Place(0.0f);
}

void PriceMoveEffect::Update() {
    elapsed_ += engine().GetClock().DeltaTime();
    // A duration of zero or less counts as finished, which also avoids the division.
    const float progress = _Seconds > 0.0f ? std::min(elapsed_ / _Seconds, 1.0f) : 1.0f;
    Place(progress);
    if (progress >= 1.0f) gameObject().SetActive(false);
}

void PriceMoveEffect::Place(float progress) {
    transform().SetLocalPosition(_Start + glm::vec3(0.0f, _Rise * progress, 0.0f));
    // Fully visible for the first half, then fading out.
    if (auto* panel = gameObject().GetComponent<platform::Panel>()) {
        // At progress 0.75 this gives 2 - 1.5 = 0.5.
        panel->SetAlpha(std::clamp(2.0f - 2.0f * progress, 0.0f, 1.0f));
    }
}

}  // namespace dravel::market
