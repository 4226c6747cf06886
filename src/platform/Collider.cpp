// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/Collider.h"

#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"

namespace dravel::platform {

// Enlists a collider in its physics world while it is enabled, and looks up its rigidbody afresh
// on each call, so reparenting needs no update here.
Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

// Does nothing when the object has no physics world.
void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Detach(*this);
}

}  // namespace dravel::platform
