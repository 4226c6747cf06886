// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A drop shadow for a label: when the object starts, a copy of its label is
// made as a child, drawn one depth behind, in the shadow colour and at an
// offset. The shadow keeps the text the label held at start.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace dravel::ui {

class MyShadowText : public platform::Component {
  public:
    glm::vec4 _TextColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 _ShadowPos{2.0f, -2.0f, 0.0f};  // offset from the source label

    void Start() override;
};

}  // namespace dravel::ui
