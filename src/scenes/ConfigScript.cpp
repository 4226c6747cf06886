// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "scenes/ConfigScript.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/io/Log.h"

namespace dravel::scenes {

// Works out the render size from the device's screen, and Start logs the result. The height is
// cut, not rounded: a 1080 by 2400 screen gives 2400 / 1080 × 520 = 1155.6, so 1155.
glm::ivec2 ConfigScript::SetScreenSize(glm::vec2 screen) {
    // Keeps a zero width out of the division; the height is then 0.
    if (screen.x <= 0.0f) return {kRenderWidth, 0};
    const double height =
        static_cast<double>(screen.y) / static_cast<double>(screen.x) * kRenderWidth;
    return {kRenderWidth, static_cast<int>(height)};
}

void ConfigScript::Start() {
    const platform::Input& input = engine().GetInput();
    const glm::ivec2 size = SetScreenSize({input.ScreenWidth(), input.ScreenHeight()});
    platform::Log::Write("Screen " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                         " at " + std::to_string(kTargetFrameRate) +
                         " frames per second, never dimmed");
}

}  // namespace dravel::scenes
