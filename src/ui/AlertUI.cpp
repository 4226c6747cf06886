// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/AlertUI.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/audio/SoundPlayer.h"

namespace dravel::ui {

void AlertUI::Awake() {
    if (platform::GameObject* text = gameObject().Find("Panel/UI/Text")) {
        _Text = text->GetComponent<platform::Label>();
    }
}

void AlertUI::SetAlert(data::MyAlertType alertType, std::string text) {
    const bool red = alertType == data::MyAlertType::Red;
    if (red) engine().Sound().Play("Alert_01");
    if (platform::GameObject* style =
            gameObject().Find(red ? "Panel/UI/RedUI" : "Panel/UI/NormalUI")) {
        style->SetActive(true);
    }
    if (_Text) _Text->SetText(std::move(text));
}

}  // namespace dravel::ui
