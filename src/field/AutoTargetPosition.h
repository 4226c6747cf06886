// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps its object on another object's position every late frame: name
// labels, rock labels and mining bars ride along with their unit this way.
// A target that was returned to its pool is still followed, at the place it
// was parked. While neither the target nor the follower moved since the last
// copy, the copy stands and nothing is worked out again.

#include <cstdint>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::field {

class AutoTargetPosition : public data::MyClass {
  public:
    platform::ObjectRef _Target;

    void SetTarget(platform::GameObject* target) { _Target = target; }
    void LateUpdate() override;

  private:
    // The target and the change counts of both transforms at the last copy.
    struct Copy {
        platform::ObjectId target{};
        uint32_t targetChanges = 0;
        uint32_t ownChanges = 0;
        friend bool operator==(const Copy&, const Copy&) = default;
    };
    Copy copied_;
};

}  // namespace dravel::field
