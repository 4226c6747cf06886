// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A portal on the field. A character that walks into it leaves the field with
// the portal effect. When that is the player's own character, a screen opens
// half a second later: the stage list for a normal or an instance portal, the
// stage reset screen for a reset portal.

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/Routine.h"

namespace dravel::shop {

class Potal : public data::MyClass {
  public:
    data::PotalType _Type = data::PotalType::NormalStage;

    void OnTriggerEnter(platform::Collider& other) override;

    // Puts a new own character on the field (the player came back from a
    // portal's screen).
    static void ReturnToField();

  private:
    platform::Routine OpenPotalUI();
};

}  // namespace dravel::shop
