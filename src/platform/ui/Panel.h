// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Multiplies the alpha of every widget below it; screens fade through it. A
// panel also groups the widgets below it for drawing: groups draw in order of
// their panel's depth, then of hierarchy, and within a group widgets draw by
// their own depth, then hierarchy order.

#include "platform/scene/Component.h"

namespace dravel::platform {

class Panel : public Component {
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

  private:
    float alpha_ = 1.0f;
    int depth_ = 0;
};

}  // namespace dravel::platform
