// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A body that the physics world moves in the ground plane (world x and z; the
// height y is left alone). A dynamic body is pushed by forces and collisions
// and writes its position back to the transform after each step; a kinematic
// one follows its transform and ignores forces. The colliders on its object
// and below it make up its outline. Settings made here reach the physics world
// at its next step.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::platform {

class Rigidbody : public Component {
  public:
    float Mass() const { return mass_; }
    // Non-positive masses are refused with a log line.
    void SetMass(float mass);
    // Linear drag: the velocity shrinks by 1 / (1 + drag × step) each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    bool IsKinematic() const { return kinematic_; }
    // Switching either way stops the body.
    void SetKinematic(bool kinematic);

    // World velocity (x, 0, z) as of the last step, or as last set.
    glm::vec3 Velocity() const { return {velocity_.x, 0.0f, velocity_.y}; }
    // Ignored while kinematic.
    void SetVelocity(glm::vec3 velocity);
    // A continuous force for the next physics step (x and z); ignored while kinematic.
    void AddForce(glm::vec3 force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool kinematic_ = false;
    glm::vec2 velocity_{0.0f};
    bool velocitySet_ = false;
    glm::vec2 force_{0.0f};
    uint64_t handle_ = 0;  // the body's slot in the physics world
};

}  // namespace dravel::platform
