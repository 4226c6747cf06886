// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The names of the game's scenes and the builders that make them in code.

namespace dravel::platform {
class Engine;
}

namespace dravel::scenes {

inline constexpr const char* kLogoScene = "LogoScene";
inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kResetScene = "ResetScene";

// The logo, then the main scene after 1.5 s.
void BuildLogoScene(platform::Engine& engine);
// The field: the whole game.
void BuildMainScene(platform::Engine& engine);
// A cover that loads the main scene afresh in the background.
void BuildResetScene(platform::Engine& engine);

}  // namespace dravel::scenes
