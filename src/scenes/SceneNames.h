// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The builders that make the game's scenes in code, under their names.

#include "data/SceneNames.h"

namespace dravel::platform {
class Engine;
}

namespace dravel::scenes {

using data::kLogoScene;
using data::kMainScene;
using data::kResetScene;

// The logo, then the main scene after 1.5 s.
void BuildLogoScene(platform::Engine& engine);
// The field: the whole game.
void BuildMainScene(platform::Engine& engine);
// A cover that loads the main scene afresh in the background.
void BuildResetScene(platform::Engine& engine);

}  // namespace dravel::scenes
