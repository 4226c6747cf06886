// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The one-time screen set-up on the logo scene: the game renders 520 pixels
// wide with the device's aspect, at 45 frames per second, and the screen
// never sleeps. The window and the frame loop hold the game to these; this
// behaviour states them and logs what it asked for.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace dravel::scenes {

class ConfigScript : public platform::Component {
  public:
    static constexpr int kRenderWidth = 520;
    static constexpr int kTargetFrameRate = 45;

    // 520 wide and the integer part of height / width × 520 high.
    static glm::ivec2 SetScreenSize(glm::vec2 screen);

    void Start() override;
};

}  // namespace dravel::scenes
