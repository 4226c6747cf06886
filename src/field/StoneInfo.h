// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The HP bar on a rock's label. It stays hidden until the rock's first hit,
// and hides again each time the label is shown anew.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::field {

class StoneInfo : public platform::Component {
  public:
    platform::ComponentRef<platform::ProgressBar> _Progress;  // "UI/Progress"
    platform::ObjectRef _UI;                                  // child "UI", the part shown

    void Awake() override;
    void OnEnable() override;
    void SetValue(std::int32_t hp, std::int32_t maxHp);
    void OnUI();
};

}  // namespace dravel::field
