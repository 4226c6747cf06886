// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A round collider on the ground plane (a sphere seen from above). Its radius
// grows with the larger of the object's x and z scales.

#include "platform/physics/Collider.h"

namespace dravel::platform {

class CircleCollider : public Collider {
  public:
    explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius) { Change(radius_, radius); }

    ColliderShape Shape(glm::vec2 scale) const override;

  private:
    float radius_;
};

}  // namespace dravel::platform
