// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Base of the UI widgets. A widget is a rectangle centred on its object's
// position, its size in UI units (the design resolution is 520 units wide;
// x right, y up) times its lossy scale. Under "UI Root" the position is in UI
// units with the origin at the centre of the screen; under "WorldUI" it is a
// world position, projected by the field camera. Depth orders widgets within a
// screen; alpha multiplies down the hierarchy through Panel.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace dravel::platform {

class Widget : public Component {
  public:
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Whether pointer presses stop at this widget.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  private:
    glm::vec2 size_{100.0f, 40.0f};
    int depth_ = 0;
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = false;
};

}  // namespace dravel::platform
