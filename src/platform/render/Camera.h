// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field camera, on the follow rig "AutoCam": looks straight down (its up
// is world +z, its right world +x), centred on its object's x and z, and
// follows a settable target with exponential smoothing each late frame. The
// object tagged "MainCamera" is the main camera; a camera tags its object so
// when it has no tag of its own.

#include "platform/render/CameraView.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::platform {

class World;

class Camera : public Component {
  public:
    static constexpr float kDefaultPixelsPerUnit = 48.0f;

    // The main camera of the scene, if any.
    static Camera* Main(World& world);

    void Awake() override;
    void LateUpdate() override;

    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
    GameObject* Target() const { return target_.Get(); }
    void SetTarget(GameObject* target) { target_ = target; }
    // How fast the camera closes on its target, per second; 0 snaps.
    float Smoothing() const { return smoothing_; }
    void SetSmoothing(float perSecond) { smoothing_ = perSecond; }
    // Moves straight onto the target (scene start, teleports).
    void SnapToTarget();

    // The projection for this frame's screen size.
    CameraView View() const;

  private:
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    float smoothing_ = 6.0f;
    ObjectRef target_;
};

}  // namespace dravel::platform
