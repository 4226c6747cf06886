// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Base of the outlines that take part in physics on the ground plane (world x
// and z). A collider joins the body of the nearest Rigidbody on its object or
// above it; without one it gets a static body of its own that follows its
// transform. A trigger lets others pass through and reports the contact to the
// components of both objects: OnTriggerEnter when they start to touch,
// OnTriggerStay every physics step after that, OnTriggerExit when they part or
// one of them is deactivated or destroyed. A trigger contact needs a Rigidbody
// on at least one side. Changes reach the physics world at its next step.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::platform {

class Rigidbody;

// An outline in world units on the ground plane, centred on the collider.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    // Circle: the radius in both; box: half the size along x and z.
    glm::vec2 extents{0.0f};
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
  public:
    // Centre of the outline in the object's own space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) { Change(center_, center); }
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger) { Change(isTrigger_, isTrigger); }
    // The Rigidbody whose body carries this collider; nullptr when it has a static one.
    Rigidbody* AttachedRigidbody() const;
    // The outline for the object's lossy scale in x and z.
    virtual ColliderShape Shape(glm::vec2 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Sets a value the outline is built from; a new one rebuilds it at the next step.
    template <class T>
    void Change(T& setting, T value) {
        if (setting == value) return;
        setting = value;
        Reshaped();
    }

  private:
    void Reshaped() const;

    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    uint64_t handle_ = 0;  // the collider's slot in the physics world
};

}  // namespace dravel::platform
