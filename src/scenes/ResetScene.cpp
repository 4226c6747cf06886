// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "scenes/ResetScene.h"

#include "platform/engine/Engine.h"
#include "scenes/SceneNames.h"

namespace dravel::scenes {

void ResetScene::Start() { engine().LoadSceneAsync(kMainScene); }

}  // namespace dravel::scenes
