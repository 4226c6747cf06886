// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A projectile crossing the stage in a straight line. Each time it is taken
// from "BulletPool" it draws a speed from its range string, flies along its
// forward direction by force on the ground plane, and goes back to the pool
// after 8 or 9 seconds; no contact removes it. Bots of the Human kind notice
// it by its tag "Bullet"; its own layer lets their sensors ask the physics for
// projectiles alone.

#include <string>

#include "data/MyClass.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class Bullet : public data::MyClass {
  public:
    static constexpr const char* kTag = "Bullet";
    static constexpr const char* kPoolName = "BulletPool";
    static constexpr int kLayer = 8;

    platform::ComponentRef<platform::ObjectPool> _Pool;
    // Whether the projectile flies; one that does not stands still.
    bool _go = true;
    platform::ComponentRef<platform::Rigidbody> _rigidbody;
    // Range string of the flying speed; set on the template.
    std::string _SpeedRange;
    float _Speed = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void SetRandomSpeed();
    // One frame of flight: a push along the forward direction, back on the ground plane.
    void Go();

  private:
    platform::Routine AutoDespawn();
};

}  // namespace dravel::field
