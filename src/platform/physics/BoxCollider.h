// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A rectangular collider on the ground plane: the x and z of its size, turned
// with its object about the vertical axis and scaled by the object's scale.

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace dravel::platform {

class BoxCollider : public Collider {
  public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f)) : size_(size) {}

    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size) { Change(size_, size); }

    ColliderShape Shape(glm::vec2 scale) const override;

  private:
    glm::vec3 size_;
};

}  // namespace dravel::platform
