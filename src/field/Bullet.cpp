// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/Bullet.h"

#include "data/SimpleScript.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {
namespace {

// The force per unit of speed and second of frame time.
constexpr float kPush = 5000.0f;

platform::ObjectPool* FindPool(const platform::GameObject& self) {
    // A projectile handed out by its pool lives under it: no scene-wide search.
    platform::ObjectPool* pool = self.GetComponentInParent<platform::ObjectPool>();
    // The name is compared because the nearest pool above may be a different one; the search by
    // name then takes over.
    if (pool != nullptr && pool->gameObject().Name() == Bullet::kPoolName) return pool;
    return platform::ObjectPool::Find(self.GetWorld(), Bullet::kPoolName);
}

}  // namespace

void Bullet::Awake() {
    _rigidbody = gameObject().GetComponent<platform::Rigidbody>();
    _Pool = FindPool(gameObject());
}

// This runs each time the object is reactivated, so a reused projectile gets a new speed and a new
// lifetime.
void Bullet::OnEnable() {
    SetRandomSpeed();
    StartRoutine("AutoDespawn", AutoDespawn());
}

void Bullet::LateUpdate() {
    if (_go) {
        Go();
    } else if (platform::Rigidbody* body = _rigidbody.Get()) {
        // The velocity is cleared in every late frame, so a push from elsewhere does not set a
        // standing projectile drifting.
        body->SetVelocity(glm::vec3(0.0f));
    }
}

void Bullet::SetRandomSpeed() { _Speed = data::SimpleScript::RangeConvertToFloat(_SpeedRange); }

void Bullet::Go() {
    if (platform::Rigidbody* body = _rigidbody.Get()) {
        // Clearing the velocity first keeps the pushes from adding up from frame to frame.
        body->SetVelocity(glm::vec3(0.0f));
        // The push grows with the frame time: a speed of 2 in a frame of 0.02 seconds gives a
        // force of 200.
        body->AddForce(transform().Forward() * _Speed * engine().GetClock().DeltaTime() * kPush);
    }
    const glm::vec3 position = transform().Position();
    // Height is reset each frame, so a tilted forward direction cannot lift the projectile off the
    // plane.
    transform().SetPosition({position.x, 0.0f, position.z});
}

platform::Routine Bullet::AutoDespawn() {
    co_await platform::WaitSeconds(engine().GetRandom().Range(8, 9));
    if (platform::ObjectPool* pool = _Pool.Get()) {
        pool->Despawn(gameObject());
    } else {
        engine().GetWorld().Destroy(gameObject());
    }
}

}  // namespace dravel::field
