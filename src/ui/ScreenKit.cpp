// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/ScreenKit.h"

#include <utility>

#include "data/MyUtil.h"
#include "platform/scene/World.h"

namespace dravel::ui {

platform::Panel& ScreenKit::MakeScreen(platform::GameObject& root, int depth) {
    platform::Panel& panel = root.AddComponent<platform::Panel>();
    panel.SetDepth(depth);
    return panel;
}

platform::GameObject& ScreenKit::Child(platform::GameObject& parent, std::string name,
                                       glm::vec2 position) {
    platform::GameObject& go = parent.GetWorld().CreateObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(glm::vec3(position, 0.0f));
    return go;
}

platform::Sprite& ScreenKit::AddSprite(platform::GameObject& parent, std::string name,
                                       std::string picture, glm::vec2 position, glm::vec2 size,
                                       int depth, glm::vec4 color) {
    platform::Sprite& sprite =
        Child(parent, std::move(name), position).AddComponent<platform::Sprite>();
    // Panels and buttons stretch their middle and keep their corners.
    sprite.SetSliced(picture == "Panel" || picture.starts_with("Button"));
    sprite.SetPicture(std::move(picture));
    sprite.SetSize(size);
    sprite.SetDepth(depth);
    sprite.SetColor(color);
    return sprite;
}

platform::Label& ScreenKit::AddLabel(platform::GameObject& parent, std::string name,
                                     std::string text, glm::vec2 position, glm::vec2 size,
                                     int fontSize, int depth, glm::vec4 color) {
    platform::Label& label =
        Child(parent, std::move(name), position).AddComponent<platform::Label>();
    label.SetText(std::move(text));
    label.SetSize(size);
    label.SetFontSize(fontSize);
    label.SetDepth(depth);
    label.SetColor(color);
    return label;
}

platform::Sprite& ScreenKit::AddBackdrop(platform::GameObject& parent, std::string name, int depth,
                                         float dim) {
    platform::Sprite& back =
        AddSprite(parent, std::move(name), "Panel", {}, {kScreenWidth, kScreenHeight}, depth,
                  glm::vec4(0.0f, 0.0f, 0.0f, dim));
    back.SetRaycastTarget(true);
    return back;
}

platform::Button& ScreenKit::AddButton(platform::GameObject& parent, std::string name,
                                       std::string caption, glm::vec2 position, glm::vec2 size,
                                       int depth, platform::Button::Handler onClick,
                                       std::string picture) {
    platform::Sprite& face =
        AddSprite(parent, std::move(name), std::move(picture), position, size, depth);
    face.SetRaycastTarget(true);
    platform::GameObject& go = face.gameObject();
    platform::Label& label =
        AddLabel(go, "Label", std::move(caption), {}, size, 24, depth + 1, kWhite);
    label.SetBold(true);
    label.SetOutline(true);
    platform::Button& button = go.AddComponent<platform::Button>();
    button.SetOnClick(std::move(onClick));
    return button;
}

std::string ScreenKit::Term(std::string_view key) {
    return data::MyUtil::GetLocalizeTextWithKey(key);
}

}  // namespace dravel::ui
