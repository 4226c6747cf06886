// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Questions put to the physics simulation where it stood at the last step.
// Fixtures are named by the handles kept in their user data.

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

class b2World;

namespace dravel::platform {

// Two fixture handles, the smaller first.
using FixturePair = std::pair<uint64_t, uint64_t>;

class PhysicsQuery {
  public:
    explicit PhysicsQuery(b2World& world) : world_(world) {}

    // Fixtures of the categories in `categories` whose outline overlaps the
    // circle around `center` (x and y of the simulation), triggers included.
    // Fixtures of other categories are passed over before their outline is
    // looked at.
    std::vector<uint64_t> OverlapCircle(glm::vec2 center, float radius, uint16_t categories) const;
    // The pairs that touch with a trigger on one side at least, sorted, each
    // once.
    std::vector<FixturePair> TouchingTriggers() const;

  private:
    void AddStillTriggers(std::vector<FixturePair>& touching) const;

    b2World& world_;
};

}  // namespace dravel::platform
