// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/Rigidbody.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/io/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace dravel::platform {

// Keeps a body's settings on the component and notes each change with the physics world, which
// takes it up at its next step. Mass, drag and the kinematic switch are noted as settings,
// velocity and force as motion. The enable, disable and destroy hooks attach, suspend or forget
// the body, and do nothing where no physics world is found.
void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f)) {
        Log::Write("Rigidbody on " + gameObject().Name() + " refused mass " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    PhysicsWorld::Note(*this, PhysicsWorld::kSettings);
}

void Rigidbody::SetDrag(float drag) {
    // NaN fails the comparison too, so it is stored as 0 like a negative drag.
    drag_ = drag > 0.0f ? drag : 0.0f;
    PhysicsWorld::Note(*this, PhysicsWorld::kSettings);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    SetVelocity(glm::vec3(0.0f));
    force_ = glm::vec2(0.0f);
    PhysicsWorld::Note(*this, PhysicsWorld::kSettings);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    velocity_ = kinematic_ ? glm::vec2(0.0f) : glm::vec2(velocity.x, velocity.z);
    velocitySet_ = true;
    PhysicsWorld::Note(*this, PhysicsWorld::kMotion);
}

void Rigidbody::AddForce(glm::vec3 force) {
    if (kinematic_) return;
    // Calls add up: from zero, (1, 0, 0) and then (2, 0, 3) leave (3, 3).
    force_ += glm::vec2(force.x, force.z);
    PhysicsWorld::Note(*this, PhysicsWorld::kMotion);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Attach(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Suspend(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject())) physics->Forget(*this);
}

}  // namespace dravel::platform
