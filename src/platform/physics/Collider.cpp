// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/Collider.h"

#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace dravel::platform {

Rigidbody* Collider::AttachedRigidbody() const {
    // Looked up afresh on each call, with no cached pointer to go stale.
    return gameObject().GetComponentInParent<Rigidbody>();
}

// Change calls this once the new value is stored, and skips it for an equal one.
void Collider::Reshaped() const { PhysicsWorld::Note(*this); }

void Collider::OnEnable() {
    // With a null world, enabling attaches nothing.
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Detach(*this);
}

}  // namespace dravel::platform
