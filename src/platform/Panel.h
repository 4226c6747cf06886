// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Multiplies the alpha of every widget below it; screens fade through it.

#include "platform/Component.h"

namespace dravel::platform {

class Panel : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

private:
    float alpha_ = 1.0f;
};

}  // namespace dravel::platform
