// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Questions put to the physics simulation where it stood at the last step.
// Fixtures are named by the handles kept in their user data.

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/physics/CategoryIndex.h"
#include "platform/physics/TriggerContacts.h"

class b2Body;
class b2Fixture;
class b2World;

namespace dravel::platform {

class PhysicsQuery {
  public:
    // Hears the world's contacts from here on.
    explicit PhysicsQuery(b2World& world);

    static constexpr uint16_t kAllCategories = 0xFFFF;

    // Adds to `found` the fixtures of the categories in `categories` whose
    // outline overlaps the circle around `center` (x and y of the simulation),
    // triggers included, each once, in the order the broadphase reports them.
    // A query for some categories only is answered from an index of their
    // fixtures, built again at the first such query after the simulation
    // changed.
    void OverlapCircle(glm::vec2 center, float radius, uint16_t categories,
                       std::vector<uint64_t>& found) const;
    // The simulation changed: bodies moved, came or went, fixtures were made
    // or dropped.
    void Changed() { ++changes_; }
    // A fixture was made, or is about to be destroyed.
    void Made(const b2Fixture& fixture) { layers_.Made(fixture); }
    void Dropping(const b2Fixture& fixture) { layers_.Dropping(fixture); }
    // Puts in `touching` the pairs that touch with a trigger on one side at
    // least, sorted, each once. `kinematic` holds the enabled kinematic bodies.
    void TouchingTriggers(const std::vector<b2Body*>& kinematic,
                          std::vector<FixturePair>& touching);

  private:
    struct Indexed {
        uint16_t categories = 0;
        uint64_t builtAt = 0;  // changes_ when built
        CategoryIndex index;
    };

    void AddStillTriggers(const std::vector<b2Body*>& kinematic,
                          std::vector<FixturePair>& touching) const;
    const CategoryIndex& IndexOf(uint16_t categories) const;

    b2World& world_;
    TriggerContacts triggers_;
    LayerFilter layers_;
    uint64_t changes_ = 1;
    mutable std::vector<Indexed> indices_;
    // An index's answer to a query, kept between queries.
    mutable std::vector<uint64_t> indexed_;
};

}  // namespace dravel::platform
