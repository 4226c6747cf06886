// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace dravel::platform {
namespace {

// Finds the main camera by its tag, turns cameras to look straight down and moves them after their
// target in x and z, leaving their height alone. View then describes the ground point below the
// camera, with the height and screen size.
constexpr const char* kMainTag = "MainCamera";
constexpr glm::vec3 kLookDown{90.0f, 0.0f, 0.0f};

}  // namespace

Camera* Camera::Main(World& world) {
    GameObject* go = world.FindWithTag(kMainTag);
    return go != nullptr ? go->GetComponent<Camera>() : nullptr;
}

void Camera::Awake() {
    if (gameObject().Tag() == GameObject::kUntagged) gameObject().SetTag(kMainTag);
    transform().SetEulerAngles(kLookDown);
}

void Camera::LateUpdate() {
    GameObject* target = target_.Get();
    if (target == nullptr) return;
    // At 0 the share below would be 0 and the camera would never move, so no smoothing means a
    // jump.
    if (smoothing_ <= 0.0f) {
        SnapToTarget();
        return;
    }
    const float dt = engine().GetClock().DeltaTime();
    // Exponential, so the pace doesn't depend on the frame rate: smoothing 5 over 0.1 s covers
    // about 39% of the way, in one frame or two.
    const float share = 1.0f - std::exp(-smoothing_ * dt);
    glm::vec3 pos = transform().Position();
    const glm::vec3 goal = target->GetTransform().Position();
    pos.x += (goal.x - pos.x) * share;
    pos.z += (goal.z - pos.z) * share;
    transform().SetPosition(pos);
}

void Camera::SnapToTarget() {
    GameObject* target = target_.Get();
    if (target == nullptr) return;
    glm::vec3 pos = transform().Position();
    const glm::vec3 goal = target->GetTransform().Position();
    transform().SetPosition({goal.x, pos.y, goal.z});
}

CameraView Camera::View() const {
    const Input& input = engine().GetInput();
    glm::vec3 lookAt = transform().Position();
    // A camera at or below the ground gets height 10, so the view's height is positive.
    const float height = lookAt.y > 0.0f ? lookAt.y : 10.0f;
    lookAt.y = 0.0f;
    return CameraView(lookAt, pixelsPerUnit_, {input.ScreenWidth(), input.ScreenHeight()}, height);
}

}  // namespace dravel::platform
