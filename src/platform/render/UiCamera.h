// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The UI camera: UI units for screens under "UI Root" are 520 across the
// screen (the design width), y up, origin at the screen centre. Converts them
// to and from screen pixels (origin bottom left, y up) and viewport points.

#include <glm/glm.hpp>

namespace dravel::platform {

class Input;

class UiCamera {
  public:
    static constexpr float kDesignWidth = 520.0f;
    static constexpr int kDefaultHeight = 924;

    explicit UiCamera(glm::vec2 screenSize);
    static UiCamera From(const Input& input);
    // Render size for a display: 520 wide, the height from a portrait display's
    // aspect (integer part); landscape displays get the 9:16 default.
    static glm::ivec2 RenderSizeFor(glm::ivec2 display);

    float PixelsPerUnit() const { return ppu_; }
    // The screen in UI units.
    glm::vec2 DesignSize() const { return screen_ / ppu_; }

    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 ui) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 ui) const;

  private:
    glm::vec2 screen_;
    float ppu_;
};

}  // namespace dravel::platform
