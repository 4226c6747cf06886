// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/PhysicsQuery.h"

#include <algorithm>

#include "platform/physics/CircleOverlap.h"
#include "platform/physics/FixtureWalk.h"

namespace dravel::platform {
namespace {

bool Overlap(const b2Fixture& a, const b2Fixture& b) {
    return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

// The pieces of a long box share its handle: it is found once, at the first.
void AddOnce(std::vector<uint64_t>& found, uint64_t handle) {
    if (std::find(found.begin(), found.end(), handle) == found.end()) found.push_back(handle);
}

}  // namespace

PhysicsQuery::PhysicsQuery(b2World& world) : world_(world) {
    world_.SetContactListener(&triggers_);
}

void PhysicsQuery::OverlapCircle(glm::vec2 center, float radius, uint16_t categories,
                                 std::vector<uint64_t>& found) const {
    if (!(radius >= 0.0f)) return;
    if (categories != kAllCategories) {
        indexed_.clear();
        IndexOf(categories).Overlap(center.x, center.y, radius, indexed_);
        for (uint64_t handle : indexed_) AddOnce(found, handle);
        return;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform at(b2Vec2(center.x, center.y), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = at.p - b2Vec2(radius, radius);
    box.upperBound = at.p + b2Vec2(radius, radius);
    ForEachFixtureIn(world_, box, [&](b2Fixture& fixture) {
        if (CircleOverlaps(circle, at, fixture)) AddOnce(found, fixture.GetUserData().pointer);
    });
}

const CategoryIndex& PhysicsQuery::IndexOf(uint16_t categories) const {
    auto it = std::find_if(indices_.begin(), indices_.end(),
                           [&](const Indexed& i) { return i.categories == categories; });
    if (it == indices_.end()) {
        indices_.push_back({categories, 0, {}});
        it = indices_.end() - 1;
    }
    if (it->builtAt != changes_) {
        it->index.Build(world_, categories, layers_);
        it->builtAt = changes_;
    }
    return it->index;
}

void PhysicsQuery::TouchingTriggers(const std::vector<b2Body*>& kinematic,
                                    std::vector<FixturePair>& touching) {
    triggers_.Touching(touching);
    const size_t contacts = touching.size();
    AddStillTriggers(kinematic, touching);
    if (touching.size() == contacts) return;
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
}

// Box2D only makes contacts when one side is dynamic. A trigger still counts a
// kinematic body against a kinematic or static one, so the broadphase is asked
// around each kinematic body for those pairs; with none, nothing is asked.
void PhysicsQuery::AddStillTriggers(const std::vector<b2Body*>& kinematic,
                                    std::vector<FixturePair>& touching) const {
    for (b2Body* body : kinematic) {
        for (b2Fixture* mover = body->GetFixtureList(); mover != nullptr;
             mover = mover->GetNext()) {
            ForEachFixtureIn(world_, mover->GetAABB(0), [&](b2Fixture& other) {
                const b2Body& otherBody = *other.GetBody();
                if (&otherBody == body || otherBody.GetType() == b2_dynamicBody) return;
                if (!mover->IsSensor() && !other.IsSensor()) return;
                if (Overlap(*mover, other)) touching.push_back(PairOf(*mover, other));
            });
        }
    }
}

}  // namespace dravel::platform
