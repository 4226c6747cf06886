// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps its object on another object's position every late frame: name
// labels, rock labels and mining bars ride along with their unit this way.
// A target that was returned to its pool is still followed, at the place it
// was parked.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::field {

class AutoTargetPosition : public data::MyClass {
  public:
    platform::ObjectRef _Target;

    void SetTarget(platform::GameObject* target) { _Target = target; }
    void LateUpdate() override;
};

}  // namespace dravel::field
