// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "scenes/ResetScene.h"
#include "scenes/SceneNames.h"
#include "ui/ScreenKit.h"

namespace dravel::scenes {

// Fills the engine's world with one root object, whose component asks for the main scene when it
// starts, and a cover below it: an opaque dark backdrop and a waiting text to look at while that
// load runs.
void BuildResetScene(platform::Engine& engine) {
    using ui::ScreenKit;
    platform::GameObject& root = engine.GetWorld().CreateObject("UI Root");
    root.AddComponent<ResetScene>();
    platform::GameObject& cover = ScreenKit::Child(root, "ResetUI");
    ScreenKit::AddBackdrop(cover, "Back", 0, 1.0f).SetColor({0.12f, 0.1f, 0.09f, 1.0f});
    ScreenKit::AddLabel(cover, "Text", ScreenKit::Term("Wait_01"), {0.0f, 0.0f}, {460.0f, 40.0f},
                        22, 1, ScreenKit::kWhite);
}

}  // namespace dravel::scenes
