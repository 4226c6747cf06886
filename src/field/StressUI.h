// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The stress meter of the mining bar: every late frame it shows the
// controller's stress as a bar and as a percentage. The bar holds 0 to 1, so
// stress above 100 shows as a full bar and "100.0%".

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::field {

class StressUI : public platform::Component {
  public:
    platform::ComponentRef<platform::ProgressBar> _Progress;  // child "Progress"
    platform::ComponentRef<platform::Label> _Value;           // child "Value"

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace dravel::field
