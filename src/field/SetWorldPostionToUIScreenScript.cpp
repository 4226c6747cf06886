// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/SetWorldPostionToUIScreenScript.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/render/UiCamera.h"

namespace dravel::field {

// Projects the target's world position through the main camera into viewport coordinates, then
// maps those through the UI camera onto this object's own position. Without a target or a main
// camera the object stays where it was.
void SetWorldPostionToUIScreenScript::LateUpdate() {
    const platform::GameObject* target = _Target.Get();
    const platform::Camera* camera = platform::Camera::Main(engine().GetWorld());
    if (target == nullptr || camera == nullptr) return;
    const glm::vec3 viewport =
        camera->View().WorldToViewportPoint(target->GetTransform().Position());
    const glm::vec3 ui =
        platform::UiCamera::From(engine().GetInput()).ViewportToWorldPoint(viewport);
    // The projected depth is dropped, which keeps the element on the z = 0 plane.
    transform().SetPosition({ui.x, ui.y, 0.0f});
}

}  // namespace dravel::field
