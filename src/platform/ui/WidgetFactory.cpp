// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/WidgetFactory.h"

#include <utility>

#include "platform/scene/World.h"

namespace dravel::platform {

// Makes each widget as a new child object. Child creates the object in the parent's own world and
// places it with a local z of 0; AddSprite and AddLabel both start from it, attach one component
// and fill in that component before returning it by reference.
GameObject& WidgetFactory::Child(GameObject& parent, std::string name, glm::vec2 position) {
    GameObject& go = parent.GetWorld().CreateObject(std::move(name), &parent);
    go.GetTransform().SetLocalPosition(glm::vec3(position, 0.0f));
    return go;
}

Sprite& WidgetFactory::AddSprite(GameObject& parent, std::string name, std::string picture,
                                 glm::vec2 position, glm::vec2 size, int depth, glm::vec4 color) {
    Sprite& sprite = Child(parent, std::move(name), position).AddComponent<Sprite>();
    // Reads `picture` before the next line moves it away, so these two lines must keep their
    // order. "Button_Red" passes by its prefix, but "Panel" and "Slot" must match exactly.
    sprite.SetSliced(picture == "Panel" || picture == "Slot" || picture.starts_with("Button"));
    sprite.SetPicture(std::move(picture));
    sprite.SetSize(size);
    sprite.SetDepth(depth);
    sprite.SetColor(color);
    return sprite;
}

Label& WidgetFactory::AddLabel(GameObject& parent, std::string name, std::string text,
                               glm::vec2 position, glm::vec2 size, int fontSize, int depth,
                               glm::vec4 color) {
    Label& label = Child(parent, std::move(name), position).AddComponent<Label>();
    label.SetText(std::move(text));
    label.SetSize(size);
    label.SetFontSize(fontSize);
    label.SetDepth(depth);
    label.SetColor(color);
    return label;
}

}  // namespace dravel::platform
