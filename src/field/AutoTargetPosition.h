// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps its object on another object's position every late frame: name
// labels, rock labels and mining bars ride along with their unit this way.
// A target that was returned to its pool is still followed, at the place it
// was parked. While neither the target nor the follower moved since the last
// copy, the copy stands: the follower dozes until one of them moves.

#include <cstdint>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::field {

class AutoTargetPosition : public data::MyClass {
  public:
    const platform::ObjectRef& Target() const { return _Target; }
    void SetTarget(platform::GameObject* target);
    void LateUpdate() override;

  private:
    // Set only through SetTarget, which rouses a dozing follower.
    platform::ObjectRef _Target;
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
