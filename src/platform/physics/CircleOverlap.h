// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Whether a query circle overlaps a fixture's outline, as Box2D's general
// overlap test answers. A circle fixture clearly apart from the query circle
// or clearly inside its reach is told by the distance of the centres alone;
// the general test decides the pairs near touching and every other shape.

#include <box2d/box2d.h>

#include <optional>

namespace dravel::platform {

// The answer for two circles, by their world centres and radii, where the
// distance of the centres tells it clearly; none near touching.
inline std::optional<bool> CirclesClearly(b2Vec2 a, float radiusA, b2Vec2 b, float radiusB) {
    const float reach = radiusA + radiusB;
    // Far beyond the rounding of the general test, which is exact for circles.
    const float margin = 1e-3f * reach + 1e-4f;
    const float apart = b2DistanceSquared(a, b);
    if (apart > (reach + margin) * (reach + margin)) return false;
    if (reach > margin && apart < (reach - margin) * (reach - margin)) return true;
    return std::nullopt;
}

// The world centre of a circle fixture.
inline b2Vec2 CentreOf(const b2Fixture& fixture) {
    const auto& shape = static_cast<const b2CircleShape&>(*fixture.GetShape());
    return b2Mul(fixture.GetBody()->GetTransform(), shape.m_p);
}

inline bool CircleOverlaps(const b2CircleShape& circle, const b2Transform& at,
                           const b2Fixture& fixture) {
    if (fixture.GetType() == b2Shape::e_circle) {
        const std::optional<bool> clear =
            CirclesClearly(b2Mul(at, circle.m_p), circle.m_radius, CentreOf(fixture),
                           fixture.GetShape()->m_radius);
        if (clear) return *clear;
    }
    return b2TestOverlap(&circle, 0, fixture.GetShape(), 0, at, fixture.GetBody()->GetTransform());
}

}  // namespace dravel::platform
