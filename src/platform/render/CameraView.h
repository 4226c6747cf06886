// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The field camera's projection as a value: a readable top-down view in which
// world x runs to screen right and world z (and height y) up the screen, at a
// fixed number of pixels per world unit around a look-at point. Screen points
// are pixels with the origin at the bottom left and y up; their z is the depth
// below the camera. Viewport points run from 0 to 1 across the screen.

#include <glm/glm.hpp>
#include <optional>

namespace dravel::platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    // Where the ray meets the ground plane y = 0 ahead of its origin, if it does.
    std::optional<glm::vec3> GroundPoint() const;
};

class CameraView {
  public:
    CameraView(glm::vec3 lookAt, float pixelsPerUnit, glm::vec2 screenSize, float height = 10.0f);

    float PixelsPerUnit() const { return ppu_; }
    glm::vec2 ScreenSize() const { return screen_; }
    glm::vec3 LookAt() const { return lookAt_; }

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    // The ray of all world points that show at this screen point.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // The ground point (y = 0) under a screen point.
    glm::vec3 ScreenPointToGround(glm::vec2 screen) const;

  private:
    glm::vec3 lookAt_;
    float ppu_;
    glm::vec2 screen_;
    float height_;
};

}  // namespace dravel::platform
