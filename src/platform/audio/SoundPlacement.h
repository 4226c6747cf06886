// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Left and right gains of a sound played at a world position, heard from the
// listener's position: it pans with the x offset (full at `panWidth` units)
// and fades with distance, whole up to `nearDistance` and silent from
// `farDistance` on.

#include <glm/glm.hpp>

namespace dravel::platform {

struct SoundPlacement {
    static constexpr float kPanWidth = 10.0f;
    static constexpr float kNearDistance = 3.0f;
    static constexpr float kFarDistance = 25.0f;

    float left = 1.0f;
    float right = 1.0f;

    static SoundPlacement Between(glm::vec3 source, glm::vec3 listener);
};

}  // namespace dravel::platform
