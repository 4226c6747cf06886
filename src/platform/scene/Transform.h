// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Position, rotation and scale of a scene object relative to its parent.
// Rotations are quaternions inside; Euler angles (degrees, applied Z, X, Y as
// a y-up left-handed engine does) are the editing form. World values are
// composed through the parents, so moving a parent moves children. They are
// kept from one read to the next: a local change or a new parent marks the
// transform and everything below it stale, and the next read composes them
// afresh. A stale transform has only stale ones below it, so marking stops at
// one that is stale already, and at one whose children have not been composed
// since they were last marked. Going stale is told to the object's watch and
// rouses the components that doze until it moves.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dravel::platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);

    glm::vec3 Position() const { return Composed().position; }
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const { return Composed().rotation; }
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Product of the scales up the hierarchy (no shear).
    glm::vec3 LossyScale() const { return Composed().scale; }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the object so that its forward axis points at `target` (world).
    void LookAt(glm::vec3 target);
    void Translate(glm::vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    // Translation, rotation and scale relative to the parent.
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const { return Matrix(); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // Moves on at every change that may have moved the world values. A copy
    // of them, taken by reading them, holds while this stands still.
    uint32_t Changes() const { return changes_; }

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

  private:
    friend class GameObject;
    friend class World;

    // The world values, composed through the parents; the matrix and its
    // inverse are worked out at their first use, which most transforms read
    // only for their children's positions. Those read most come first, so
    // that reading them touches few cache lines.
    struct WorldValues {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
        glm::vec3 scale{1.0f};
        bool matrixStale = true;
        bool inverseStale = true;
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
    };

    const Transform* ParentTransform() const;
    const WorldValues& Composed() const {
        if (stale_) Compose();
        return world_;
    }
    void Compose() const;
    // The world matrix, composed with the parent's at the first read since
    // the world values went stale.
    const glm::mat4& Matrix() const;
    // Marks this transform and all below it stale.
    void MarkStale();
    // Sets a local value; a new value marks the world values stale.
    template <class T>
    void Change(T& local, T value);

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable bool stale_ = true;
    // A child has composed its world values since this was last marked stale.
    mutable bool freshBelow_ = false;
    // A component dozes until this transform goes stale.
    bool awaited_ = false;
    uint32_t changes_ = 0;
    mutable WorldValues world_;
};

}  // namespace dravel::platform
