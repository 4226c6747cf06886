// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Holds its object's world rotation at fixed angles whatever the parent does,
// so that labels and effects over a turning unit stay upright.

#include <glm/glm.hpp>

#include "data/MyClass.h"

namespace dravel::field {

class AutoAngle : public data::MyClass {
  public:
    // World rotation angles in degrees; set on the template.
    glm::vec3 _SetAngle{0.0f};

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace dravel::field
