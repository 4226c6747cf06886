// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/MyController.h"

#include <cmath>
#include <glm/glm.hpp>

#include "field/Player.h"
#include "field/UIJoystick.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Turns the joystick's deflection into a heading for the Player above this object. Awake finds
// player and stick, OnEnable the main camera; Update then either steers and stops mining or clears
// _ControllStart.
void MyController::Awake() {
    _Player = gameObject().GetComponentInParent<Player>();
    platform::GameObject* stick = engine().GetWorld().FindWithTag("Joystick");
    _MyJoystick = stick != nullptr ? stick->GetComponent<UIJoystick>() : nullptr;
}

void MyController::OnEnable() {
    platform::Camera* camera = platform::Camera::Main(engine().GetWorld());
    _mainCameraTransform = camera != nullptr ? &camera->gameObject() : nullptr;
}

void MyController::Update() {
    const UIJoystick* stick = _MyJoystick.Get();
    const glm::vec3 v = stick != nullptr ? glm::vec3(stick->position, 0.0f) : glm::vec3(0.0f);
    // Deflections inside the dead zone leave the character to its brain.
    if (glm::dot(v, v) <= UIJoystick::kDeadZone) {
        _ControllStart = false;
        return;
    }
    _ControllStart = true;
    const platform::GameObject* camera = _mainCameraTransform.Get();
    // Turning by the camera makes the heading follow the view.
    const glm::vec3 w = camera != nullptr ? camera->GetTransform().Rotation() * v : v;
    Player* player = _Player.Get();
    if (player == nullptr) return;
    player->SetRotate(glm::vec3(0.0f, GetAngle(w.x, w.z), 0.0f));
    player->StopMining();
}

// Degrees from the second axis towards the first: (0, 1) gives 0 and (1, 0) gives 90.
float MyController::GetAngle(float a, float b) { return std::atan2(a, b) * 57.29578f; }

}  // namespace dravel::field
