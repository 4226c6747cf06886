// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "scenes/ConfigScript.h"
#include "scenes/LogoMgrScript.h"
#include "scenes/SceneNames.h"
#include "ui/ScreenKit.h"

namespace dravel::scenes {

// Builds the logo scene: a UI root with two behaviours, and under it a screen holding the logo
// picture and the title. ConfigScript logs the screen set-up when it starts, while LogoMgrScript
// waits and then loads the main scene.
void BuildLogoScene(platform::Engine& engine) {
    using ui::ScreenKit;
    platform::World& world = engine.GetWorld();
    platform::GameObject& root = world.CreateObject("UI Root");
    root.AddComponent<ConfigScript>();
    // LoadNext reads this name only after its wait; it must match a registered scene.
    root.AddComponent<LogoMgrScript>()._NextSceneString = kMainScene;
    platform::GameObject& screen = ScreenKit::Child(root, "LogoUI");
    ScreenKit::AddSprite(screen, "Logo", "Logo", {0.0f, 80.0f}, {320.0f, 320.0f}, 0);
    platform::Label& title = ScreenKit::AddLabel(screen, "Title", "Dravel", {0.0f, -140.0f},
                                                 {400.0f, 70.0f}, 48, 1, ScreenKit::kWhite);
    title.SetBold(true);
    title.SetOutline(true);
}

}  // namespace dravel::scenes
