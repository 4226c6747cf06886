// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/Transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::platform {
namespace {

// Keeps local position, rotation and scale, and works out world values from them when they are
// read. The setters go through Change, which marks this transform and the composed ones below it
// stale; a later read recomposes through the parent, with the matrix and its inverse each put off
// until needed. World setters first convert to local values through the parent. Euler angles are
// in degrees and read back from 0 up to 360, so -30 reads as 330.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Values a hair under 360 read as 0, as editors show them.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

// Compared bit for bit: a zero that changes sign is a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // QuatToEuler and LookAt depend on this order.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    // Inverse of EulerToQuat (Y * X * Z order).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this order m[2][1] is -sin(x). The clamp keeps a value rounded just beyond 1 from making
    // asin return NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // can be told, so z stays 0 and y takes it all: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

void Transform::Compose() const {
    if (const Transform* parent = ParentTransform()) {
        const WorldValues& above = parent->Composed();
        // Tells the parent's MarkStale that a child has used its values; without it a later move
        // of the parent would not reach this transform.
        parent->freshBelow_ = true;
        world_.position = glm::vec3(parent->Matrix() * glm::vec4(localPosition_, 1.0f));
        world_.rotation = above.rotation * localRotation_;
        world_.scale = above.scale * localScale_;
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.matrixStale = true;
    world_.inverseStale = true;
    stale_ = false;
}

const glm::mat4& Transform::Matrix() const {
    // Must come before the flag is read: composing after a move is what raises matrixStale.
    Composed();
    if (world_.matrixStale) {
        const Transform* parent = ParentTransform();
        world_.matrix = parent ? parent->Matrix() * LocalMatrix() : LocalMatrix();
        world_.matrixStale = false;
    }
    return world_.matrix;
}

void Transform::MarkStale() {
    // Counted even when stale already: a local change of a stale transform
    // moves its world values too.
    ++changes_;
    // Composing a child composes its parent too, so nothing below a stale transform is fresh and
    // the walk can stop here.
    if (stale_) return;
    stale_ = true;
    owner_.Tell(ObjectWatch::kMoved);
    if (awaited_) owner_.GetWorld().RouseAwaiting(owner_);
    if (!freshBelow_) return;
    freshBelow_ = false;
    const World& world = owner_.GetWorld();
    for (ObjectId id : owner_.ChildIds()) {
        if (GameObject* child = world.Find(id)) child->GetTransform().MarkStale();
    }
}

template <class T>
void Transform::Change(T& local, T value) {
    // Setting what is there already leaves the world values below standing.
    if (SameBits(local, value)) return;
    local = value;
    MarkStale();
}

void Transform::SetLocalPosition(glm::vec3 p) { Change(localPosition_, p); }

void Transform::SetLocalRotation(glm::quat q) { Change(localRotation_, glm::normalize(q)); }

void Transform::SetLocalScale(glm::vec3 s) { Change(localScale_, s); }

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    Change(localRotation_, EulerToQuat(degrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Matrix() may recompose and raise inverseStale, so it runs before that flag is read.
    const glm::mat4& matrix = Matrix();
    if (world_.inverseStale) {
        world_.inverse = glm::inverse(matrix);
        world_.inverseStale = false;
    }
    return glm::vec3(world_.inverse * glm::vec4(world, 1.0f));
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(glm::quat world) {
    const Transform* parent = ParentTransform();
    // Solves parent * local = world for the local rotation; the inverse stands on the left because
    // quaternion products do not commute.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::LookAt(glm::vec3 target) {
    const glm::vec3 dir = target - Position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    // Yaw about y, then pitch about x, matching EulerToQuat's order.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // Positive pitch tips +z downward, hence the minus: a target straight above gives -90.
    const float pitch = glm::degrees(-std::asin(glm::clamp(f.y, -1.0f, 1.0f)));
    SetRotation(EulerToQuat({pitch, yaw, 0.0f}));
}

}  // namespace dravel::platform
