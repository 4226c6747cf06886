// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the portrait render sits in a window of any size: scaled as large as
// fits, centred, with bars on the other two sides. The window's drawable
// (its output in pixels, larger than its size in points on a high-DPI
// display) is what is filled; pointer positions come in points and map back
// to render pixels, top-left origin as SDL gives them.

#include <glm/glm.hpp>

namespace dravel::platform {

class Letterbox {
  public:
    struct Viewport {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;

        bool operator==(const Viewport&) const = default;
    };

    Letterbox() = default;
    // `output` in pixels; `window` in points (the output when zero).
    Letterbox(glm::ivec2 render, glm::ivec2 output, glm::ivec2 window = {});

    // Output pixels per render pixel.
    float Scale() const { return scale_; }
    // The render's place in the output, whole pixels.
    Viewport Place() const { return place_; }
    // A render-space point (or size) in output pixels.
    glm::vec2 ToOutput(glm::vec2 render) const;
    // A window point in render pixels; points on the bars fall outside the render.
    glm::vec2 ToRender(glm::vec2 windowPoint) const;

  private:
    float scale_ = 1.0f;
    Viewport place_;
    glm::vec2 pixelsPerPoint_{1.0f};
};

}  // namespace dravel::platform
