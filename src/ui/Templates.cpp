// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/Templates.h"

#include "data/MainSceneLink.h"
#include "platform/scene/Templates.h"
#include "ui/AlertUI.h"
#include "ui/AutoDestroy.h"
#include "ui/ScreenKit.h"
#include "ui/TouchDestroy.h"

namespace dravel::ui {
namespace {

// Builds the alert box and registers the builder together with the function that fills a finished
// alert. BuildAlert stacks a root, a touch panel over the screen and a box holding two pictures
// and an empty label. The setAlert function later finds AlertUI on the alert object and passes it
// the type and text.
constexpr float kAlertSeconds = 2.5f;
constexpr glm::vec2 kAlertBox{440.0f, 150.0f};

void BuildAlert(platform::GameObject& root) {
    ScreenKit::MakeScreen(root, ScreenKit::kAlertDepth);
    root.AddComponent<AlertUI>();
    root.AddComponent<AutoDestroy>().DestroyTime = kAlertSeconds;
    // A touch anywhere closes the box early; its parent is the box's root.
    platform::GameObject& panel = ScreenKit::AddBackdrop(root, "Panel", 0, 0.25f).gameObject();
    panel.AddComponent<TouchDestroy>();
    platform::GameObject& box = ScreenKit::Child(panel, "UI", {0.0f, 60.0f});
    // Both pictures share one place, size and depth, and both start inactive.
    ScreenKit::AddSprite(box, "RedUI", "Panel", {}, kAlertBox, 1, {1.0f, 0.55f, 0.55f, 1.0f})
        .gameObject()
        .SetActive(false);
    ScreenKit::AddSprite(box, "NormalUI", "Panel", {}, kAlertBox, 1).gameObject().SetActive(false);
    // The text area is 400 by 110, a margin of 20 on each side, and depth 2 puts it over the
    // pictures.
    ScreenKit::AddLabel(box, "Text", "", {}, kAlertBox - glm::vec2(40.0f), 24, 2);
}

}  // namespace

void RegisterUiTemplates(platform::Templates& templates) {
    templates.Register("UI/AlertUI", BuildAlert);
    data::MainSceneLink::setAlert = [](platform::GameObject& alert, data::MyAlertType type,
                                       const std::string& text) {
        if (AlertUI* box = alert.GetComponent<AlertUI>()) box->SetAlert(type, text);
    };
}

}  // namespace dravel::ui
