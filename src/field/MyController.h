// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Steers the own character with the joystick. Every frame it turns the
// stick's deflection into a heading relative to the main camera, so that
// pushing the stick towards the top of the screen walks away from the camera,
// and stops the character's mining while the stick is in use. The character
// walks forward by itself; the stick only sets the direction.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::field {

class Player;
class UIJoystick;

class MyController : public data::MyClass {
  public:
    platform::ComponentRef<Player> _Player;
    // The stick on the scene object tagged "Joystick".
    platform::ComponentRef<UIJoystick> _MyJoystick;
    platform::ObjectRef _mainCameraTransform;
    // The stick is in use this frame (the brain leaves the character alone).
    bool _ControllStart = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // atan2(a, b) in degrees.
    static float GetAngle(float a, float b);
};

}  // namespace dravel::field
