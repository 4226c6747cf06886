// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Whether a query circle overlaps a fixture's outline, as Box2D's general
// overlap test answers. A circle fixture clearly apart from the query circle
// or clearly inside its reach is told by the distance of the centres alone;
// the general test decides the pairs near touching and every other shape.

#include <box2d/box2d.h>

namespace dravel::platform {

inline bool CircleOverlaps(const b2CircleShape& circle, const b2Transform& at,
                           const b2Fixture& fixture) {
    const b2Transform& where = fixture.GetBody()->GetTransform();
    if (fixture.GetType() == b2Shape::e_circle) {
        const auto& other = static_cast<const b2CircleShape&>(*fixture.GetShape());
        const float reach = circle.m_radius + other.m_radius;
        // Far beyond the rounding of the general test, which is exact for circles.
        const float margin = 1e-3f * reach + 1e-4f;
        const float apart = b2DistanceSquared(b2Mul(at, circle.m_p), b2Mul(where, other.m_p));
        if (apart > (reach + margin) * (reach + margin)) return false;
        if (reach > margin && apart < (reach - margin) * (reach - margin)) return true;
    }
    return b2TestOverlap(&circle, 0, fixture.GetShape(), 0, at, where);
}

}  // namespace dravel::platform
