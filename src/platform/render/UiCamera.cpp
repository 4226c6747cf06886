// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/UiCamera.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace dravel::platform {

// Maps between screen pixels, viewport fractions and UI units with one scale, pixels per unit,
// taken from the screen's width alone. The size is clamped to at least 1 so that no conversion
// divides by zero. The viewport methods go through the pixel ones, and z passes through unchanged.
UiCamera::UiCamera(glm::vec2 screenSize)
    : screen_(glm::max(screenSize, glm::vec2(1.0f))), ppu_(screen_.x / kDesignWidth) {}

UiCamera UiCamera::From(const Input& input) {
    return UiCamera({input.ScreenWidth(), input.ScreenHeight()});
}

glm::ivec2 UiCamera::RenderSizeFor(glm::ivec2 display) {
    const int width = static_cast<int>(kDesignWidth);
    if (display.x <= 0 || display.y <= display.x) return {width, kDefaultHeight};
    // A 1080 x 2340 display gives 2340 / 1080 * 520 = 1126.67, cut to 1126.
    const double height = static_cast<double>(display.y) / display.x * kDesignWidth;
    return {width, static_cast<int>(height)};
}

glm::vec3 UiCamera::ScreenToWorldPoint(glm::vec3 screen) const {
    // On a screen 1040 pixels wide there are 2 pixels a unit, so x = 780 becomes (780 - 520) / 2 =
    // 130.
    return {(screen.x - screen_.x * 0.5f) / ppu_, (screen.y - screen_.y * 0.5f) / ppu_, screen.z};
}

glm::vec3 UiCamera::WorldToScreenPoint(glm::vec3 ui) const {
    return {screen_.x * 0.5f + ui.x * ppu_, screen_.y * 0.5f + ui.y * ppu_, ui.z};
}

glm::vec3 UiCamera::ViewportToWorldPoint(glm::vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * screen_.x, viewport.y * screen_.y, viewport.z});
}

glm::vec3 UiCamera::WorldToViewportPoint(glm::vec3 ui) const {
    const glm::vec3 s = WorldToScreenPoint(ui);
    return {s.x / screen_.x, s.y / screen_.y, s.z};
}

}  // namespace dravel::platform
