// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps the stage stocked with rocks: a first batch with random hit points
// when the stage starts, a batch after each spawn interval, and a refill
// whenever two or fewer rocks are left. Its children are the spawn points.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class StoneMgr : public platform::Component {
  public:
    static inline StoneMgr* Singleton = nullptr;

    // Every rock on the field, in the order placed.
    std::vector<platform::ObjectRef> _CurrentStoneList;
    // The spawn points chosen for the current batch.
    std::vector<std::int32_t> _RandomIndex;
    std::int32_t _MaxStoneCount = 0;
    float _SpawnTime = 0.0f;

    ~StoneMgr() override;
    void Awake() override;
    void Start() override;

    // Places up to `count` rocks at distinct spawn points, never beyond _MaxStoneCount.
    void MakeStone(std::int32_t count, bool showEffect, bool randomHP);
    // Picks `count` distinct spawn points in random order (at most as many as there are).
    void SetRandomIndex(std::int32_t count);

  private:
    // Whether a rock of this reach at `position` leaves a character's room
    // around every portal's reach.
    bool ClearOfPotals(glm::vec3 position, float reach) const;
    // The spawn point plus as much of the drawn offset as keeps the rock clear
    // of the portals; the spawn points themselves stand clear.
    glm::vec3 ClearOfPotals(glm::vec3 point, glm::vec3 offset, float reach) const;
    platform::Routine AutoMakeStone();
    platform::Routine CheckNoStone();
};

}  // namespace dravel::field
