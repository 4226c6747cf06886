// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A name label floating over a unit: the character's nickname, or a rock's
// coin name. It follows its unit through the AutoTargetPosition beside it.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::field {

class AutoTargetPosition;

class UserName : public platform::Component {
  public:
    platform::ComponentRef<platform::Label> _NameLabel;  // child "Name"
    platform::ComponentRef<AutoTargetPosition> _ATP;     // on this object

    void Awake() override;
    // Follows `target` and shows `name`.
    void SetUser(platform::GameObject* target, std::string name);
};

}  // namespace dravel::field
