// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A small scene for rendering, event and driver tests: a forest stage with a
// follow camera, one world sprite, and a screen with a label, a button and a
// text input; plus a picture folder of flat-coloured SVGs.

#include <string>

#include "platform/io/ScratchDir.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"

namespace dravel::platform::testing {

inline std::string FlatSvg(const std::string& color) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
           "<rect width=\"64\" height=\"64\" fill=\"" +
           color + "\"/></svg>";
}

// Pictures: "BG_Forest" green, "Char_01" blue, "Button" grey.
inline void WriteDemoPictures(const test::ScratchDir& dir) {
    dir.Write("BG_Forest.svg", FlatSvg("#20A040"));
    dir.Write("Char_01.svg", FlatSvg("#2040E0"));
    dir.Write("Button.svg", FlatSvg("#808080"));
}

struct DemoScene {
    GameObject* camera = nullptr;
    GameObject* hero = nullptr;
    GameObject* title = nullptr;
    GameObject* button = nullptr;
    GameObject* input = nullptr;
    int clicks = 0;
};

// Builds the scene into `engine`; the button counts its clicks in the result.
inline void BuildDemoScene(Engine& engine, DemoScene& demo) {
    World& world = engine.GetWorld();
    GameObject& bg = world.CreateObject("BG");
    world.CreateObject("Forest", &bg);
    world.CreateObject("Cave", &bg).SetActive(false);

    demo.camera = &world.CreateObject("AutoCam");
    demo.camera->AddComponent<Camera>();

    demo.hero = &world.CreateObject("Hero");
    demo.hero->GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    auto& heroPicture = demo.hero->AddComponent<Sprite>();
    heroPicture.SetPicture("Char_01");
    heroPicture.SetSize({2.0f, 2.0f});

    GameObject& uiRoot = world.CreateObject("UI Root");
    GameObject& screen = world.CreateObject("MainUI", &uiRoot);
    demo.title = &world.CreateObject("Title", &screen);
    demo.title->GetTransform().SetLocalPosition({0.0f, 300.0f, 0.0f});
    auto& label = demo.title->AddComponent<Label>();
    label.SetText("Mine");
    label.SetFontSize(40);
    label.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    label.SetSize({300.0f, 60.0f});

    demo.button = &world.CreateObject("Start", &screen);
    demo.button->GetTransform().SetLocalPosition({0.0f, -300.0f, 0.0f});
    auto& face = demo.button->AddComponent<Sprite>();
    face.SetPicture("Button");
    face.SetSize({200.0f, 80.0f});
    face.SetRaycastTarget(true);
    demo.button->AddComponent<Button>().SetOnClick([&demo] { ++demo.clicks; });

    demo.input = &world.CreateObject("Nick", &screen);
    demo.input->GetTransform().SetLocalPosition({0.0f, -150.0f, 0.0f});
    auto& input = demo.input->AddComponent<TextInput>();
    input.SetSize({300.0f, 60.0f});
    input.SetMaxLength(8);
}

}  // namespace dravel::platform::testing
