// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace dravel::platform {

ColliderShape CircleCollider::Shape(glm::vec2 scale) const {
    const float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    return {ColliderShape::Kind::Circle, glm::vec2(r)};
}

}  // namespace dravel::platform
