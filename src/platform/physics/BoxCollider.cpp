// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace dravel::platform {

ColliderShape BoxCollider::Shape(glm::vec2 scale) const {
    const glm::vec2 half =
        0.5f * glm::vec2(std::abs(size_.x * scale.x), std::abs(size_.z * scale.y));
    return {ColliderShape::Kind::Box, half};
}

}  // namespace dravel::platform
