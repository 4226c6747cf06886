// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Base of everything that stands on the field: characters and rocks. It finds
// the unit's picture holder "Body" and its physics body, and keeps the
// pictures below it so that they can be tinted together.

#include <glm/glm.hpp>
#include <vector>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Sprite.h"

namespace dravel::field {

class Unit : public data::MyClass {
  public:
    // Whether the unit drives itself forward.
    bool _Go = true;
    platform::ComponentRef<platform::Rigidbody> _Rigidbody;
    platform::ObjectRef _Body;  // child "Body", the pictures
    // Every picture below the unit.
    std::vector<platform::ComponentRef<platform::Sprite>> _CharMat;

    void Awake() override;
    void Start() override {}
    // A whole-degree heading from 0 to 359, no other rotation.
    virtual void SetRandomBodyAngle();
    virtual void SetBodyAngle(glm::vec3 angles);
    void SetCharMat();
    void SetCharColor(glm::vec4 color);
    virtual void Die() {}
};

}  // namespace dravel::field
