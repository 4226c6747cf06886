// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace dravel::platform {

// Fits the render into the output by the smaller of the two side ratios and centres it, then
// converts points either way. Sizes below 1 are raised to 1, which keeps the divisions valid. A
// 520 x 924 render in 1920 x 1080 scales by about 1.169 and sits at x 656, 608 pixels wide.
Letterbox::Letterbox(glm::ivec2 render, glm::ivec2 output, glm::ivec2 window) {
    render = glm::max(render, glm::ivec2(1));
    output = glm::max(output, glm::ivec2(1));
    if (window.x <= 0 || window.y <= 0) window = output;
    scale_ = std::min(static_cast<float>(output.x) / static_cast<float>(render.x),
                      static_cast<float>(output.y) / static_cast<float>(render.y));
    place_.w = std::clamp(static_cast<int>(std::lround(render.x * scale_)), 1, output.x);
    place_.h = std::clamp(static_cast<int>(std::lround(render.y * scale_)), 1, output.y);
    place_.x = (output.x - place_.w) / 2;
    place_.y = (output.y - place_.h) / 2;
    pixelsPerPoint_ = glm::vec2(output) / glm::vec2(window);
}

glm::vec2 Letterbox::ToOutput(glm::vec2 render) const {
    return glm::vec2(place_.x, place_.y) + render * scale_;
}

glm::vec2 Letterbox::ToRender(glm::vec2 windowPoint) const {
    // Points become output pixels first, because the bar offset is in pixels.
    return (windowPoint * pixelsPerPoint_ - glm::vec2(place_.x, place_.y)) / scale_;
}

}  // namespace dravel::platform
