// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A projectile launcher standing on the field. After each wait drawn from its
// interval range it takes a projectile from "BulletPool" and sends it from
// the launcher's position in the direction of its child "Angle". The first
// shot comes only after the first wait.

#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/engine/ObjectPool.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class BulletMgr : public data::MyClass {
  public:
    static constexpr const char* kBulletTemplate = "Unit/Bullet_01";

    // Range string of the seconds between two shots; set on the launcher.
    std::string _BulletRespawnTime;
    platform::ComponentRef<platform::ObjectPool> _BulletPool;
    // The child "Angle"; its rotation is the direction of every shot.
    platform::ObjectRef _Angle;

    void Start() override;

    // Sends one projectile; the launched object, or nullptr without a pool.
    platform::GameObject* Fire();

  private:
    platform::Routine Loop();
};

}  // namespace dravel::field
