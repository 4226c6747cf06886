// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Deactivates its object a set time after each activation: a one-shot effect
// on a pooled unit (a rock's appearing flash) plays again whenever the object
// is switched back on.

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class HideAfter : public platform::Component {
  public:
    // Seconds of game time; set on the template.
    float _Time = 0.6f;

    void OnEnable() override;

  private:
    platform::Routine Hide();
};

}  // namespace dravel::field
