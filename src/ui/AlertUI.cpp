// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/AlertUI.h"

#include <cmath>

#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"

namespace dravel::ui {
namespace {

// UI units kept between the focused input and the box.
constexpr float kGap = 12.0f;

}  // namespace

// Fills an alert box that already exists as a template and then places it. Awake looks up the
// label once; SetAlert turns on the style object for the alert type, writes the message and
// finally moves the box off the focused input. Awake has to run before SetAlert for the message to
// appear, because an unset label is skipped.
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
    KeepClearOfFocusedInput();
}

void AlertUI::KeepClearOfFocusedInput() {
    const platform::EventSystem* events = platform::EventSystem::Current();
    const platform::GameObject* focused = events ? events->Selected() : nullptr;
    const auto* input = focused ? focused->GetComponent<platform::TextInput>() : nullptr;
    platform::GameObject* box = gameObject().Find("Panel/UI");
    // The RedUI sprite supplies the box height for both styles, so it is measured for a normal
    // alert too.
    const platform::GameObject* face = gameObject().Find("Panel/UI/RedUI");
    const auto* sprite = face ? face->GetComponent<platform::Sprite>() : nullptr;
    if (input == nullptr || box == nullptr || sprite == nullptr) return;
    // Screens are laid out in UI units, so positions compare directly.
    const float inputY = focused->GetTransform().Position().y;
    const float boxY = box->GetTransform().Position().y;
    const float inputHalf = input->Size().y * 0.5f;
    const float boxHalf = sprite->Size().y * 0.5f;
    // Only heights are compared. With an input 60 high at y 0 and a box 200 high at y 50, the
    // limit is 30 + 100 + 12 = 142, so the box moves to y -142.
    if (std::abs(inputY - boxY) >= inputHalf + boxHalf + kGap) return;
    glm::vec3 below = box->GetTransform().Position();
    below.y = inputY - inputHalf - boxHalf - kGap;
    box->GetTransform().SetPosition(below);
}

}  // namespace dravel::ui
