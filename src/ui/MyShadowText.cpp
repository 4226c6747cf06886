// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/MyShadowText.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/scene/World.h"

namespace dravel::ui {

void MyShadowText::Start() {
    const platform::GameObject& source = gameObject();
    const platform::Label* text = source.GetComponent<platform::Label>();
    if (text == nullptr) return;
    // The copy carries the label alone, so it has no shadow of its own.
    platform::GameObject& shadow = source.GetWorld().CreateObject(source.Name(), &gameObject());
    shadow.SetTag(source.Tag());
    shadow.SetLayer(source.Layer());
    platform::Transform& place = shadow.GetTransform();
    place.SetLocalPosition(_ShadowPos);
    place.SetLocalScale(glm::vec3(1.0f));
    place.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    platform::Label& copy = shadow.AddComponent<platform::Label>();
    copy.SetText(text->Text());
    copy.SetFontSize(text->FontSize());
    copy.SetAlignment(text->Alignment());
    copy.SetBold(text->Bold());
    copy.SetOutline(text->Outline());
    copy.SetSize(text->Size());
    copy.SetDepth(text->Depth() - 1);
    copy.SetColor(_TextColor);
}

}  // namespace dravel::ui
