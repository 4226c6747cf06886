// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The own character's mining bar: it floats over the character and fills
// from one hit to the next.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::field {

class MiningProgress : public platform::Component {
  public:
    platform::ComponentRef<platform::ProgressBar> _Progress;  // child "Progress"

    void Awake() override;
    // Follows that object through the AutoTargetPosition on this object.
    void SetTarget(platform::GameObject* target);
    // 0 to 1.
    void SetProgress(float value);
};

}  // namespace dravel::field
