// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Returns its object to one of the field's pools a set time after each
// activation: hit effects, death effects and coin labels put themselves away
// this way. The field has no pool for the UIPool kind, so such an object, or
// one whose pool is gone, is destroyed instead of lingering.

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class AutoDespawn : public data::MyClass {
  public:
    data::AutoDespawnType _Type = data::AutoDespawnType::WorldUIPool;
    // Seconds; set on the template.
    float _DespawnTime = 1.0f;

    void OnEnable() override;

  private:
    platform::Routine Despawn();
};

}  // namespace dravel::field
