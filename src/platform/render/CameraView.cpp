// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/CameraView.h"

#include <algorithm>

namespace dravel::platform {

// Converts points between world, screen and viewport space for a flat top-down projection, and
// finds where a ray meets the ground. The viewport conversions go through the screen ones, and the
// ray and ground lookups both rest on ScreenToWorldPoint. A ray that is level or climbing meets
// the ground only if it starts on it.
std::optional<glm::vec3> Ray::GroundPoint() const {
    if (direction.y >= 0.0f) return origin.y == 0.0f ? std::optional(origin) : std::nullopt;
    const float t = -origin.y / direction.y;
    if (t < 0.0f) return std::nullopt;
    return origin + direction * t;
}

// The floor on pixels per unit keeps the divisions in ScreenToWorldPoint finite when zero or a
// negative number is passed.
CameraView::CameraView(glm::vec3 lookAt, float pixelsPerUnit, glm::vec2 screenSize, float height)
    : lookAt_(lookAt), ppu_(std::max(pixelsPerUnit, 1e-3f)), screen_(screenSize), height_(height) {}

glm::vec3 CameraView::WorldToScreenPoint(glm::vec3 world) const {
    // Height lifts a point up the screen, as a camera leaning over the field shows it.
    const float up = (world.z - lookAt_.z) + world.y;
    // Looking at the origin with 48 pixels per unit on a 520 x 924 screen, the world point (1, 0,
    // 2) shows at (308, 558) with depth 10.
    return {screen_.x * 0.5f + (world.x - lookAt_.x) * ppu_, screen_.y * 0.5f + up * ppu_,
            height_ - world.y};
}

glm::vec3 CameraView::ScreenToWorldPoint(glm::vec3 screen) const {
    // Depth has to give y first, because y is then taken off the upward distance to leave z.
    const float y = height_ - screen.z;
    const float up = (screen.y - screen_.y * 0.5f) / ppu_;
    return {lookAt_.x + (screen.x - screen_.x * 0.5f) / ppu_, y, lookAt_.z + up - y};
}

glm::vec3 CameraView::WorldToViewportPoint(glm::vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 CameraView::ViewportToWorldPoint(glm::vec3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

glm::vec3 CameraView::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * screen_.x, viewport.y * screen_.y, viewport.z};
}

glm::vec3 CameraView::ScreenToViewportPoint(glm::vec3 screen) const {
    return {screen.x / screen_.x, screen.y / screen_.y, screen.z};
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen) const {
    // Points that show at one screen point differ by equal steps down and back.
    return {ScreenToWorldPoint({screen, 0.0f}), glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f))};
}

glm::vec3 CameraView::ScreenPointToGround(glm::vec2 screen) const {
    // A depth equal to the camera height makes y come out as 0.
    return ScreenToWorldPoint({screen, height_});
}

}  // namespace dravel::platform
