// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SoundPlacement.h"

#include <algorithm>

namespace dravel::platform {

SoundPlacement SoundPlacement::Between(glm::vec3 source, glm::vec3 listener) {
    const float pan = std::clamp((source.x - listener.x) / kPanWidth, -1.0f, 1.0f);
    const float distance = glm::distance(source, listener);
    const float fade =
        std::clamp((kFarDistance - distance) / (kFarDistance - kNearDistance), 0.0f, 1.0f);
    // Balance law: the near side stays whole, the far side drops.
    return {fade * std::min(1.0f, 1.0f - pan), fade * std::min(1.0f, 1.0f + pan)};
}

}  // namespace dravel::platform
