// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "scenes/Game.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace dravel::scenes {
namespace {

constexpr const char* kLogoScene = "LogoScene";

void BuildLogoScene(platform::Engine& engine) {
    platform::World& world = engine.GetWorld();
    platform::GameObject& root = world.CreateObject("UI Root");
    platform::GameObject& screen = world.CreateObject("LogoUI", &root);
    platform::GameObject& logo = world.CreateObject("Logo", &screen);
    logo.GetTransform().SetLocalPosition({0.0f, 80.0f, 0.0f});
    auto& picture = logo.AddComponent<platform::Sprite>();
    picture.SetPicture("Logo");
    picture.SetSize({320.0f, 320.0f});
    platform::GameObject& title = world.CreateObject("Title", &screen);
    title.GetTransform().SetLocalPosition({0.0f, -140.0f, 0.0f});
    auto& label = title.AddComponent<platform::Label>();
    label.SetText("Dravel");
    label.SetFontSize(48);
    label.SetBold(true);
    label.SetOutline(true);
    label.SetSize({400.0f, 70.0f});
}

}  // namespace

void RegisterGame(platform::Engine& engine, const GameOptions& /*options*/) {
    engine.GetScenes().Register(kLogoScene, BuildLogoScene);
}

std::string FirstScene() { return kLogoScene; }

}  // namespace dravel::scenes
