// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps a screen element over a world object: every late frame the target's
// place on the field camera's view becomes the element's place on the
// screen.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::field {

class SetWorldPostionToUIScreenScript : public platform::Component {
  public:
    // The world object to stand over; set on the template.
    platform::ObjectRef _Target;

    void LateUpdate() override;
};

}  // namespace dravel::field
