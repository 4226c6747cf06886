// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/StoneInfo.h"

#include "platform/scene/GameObject.h"

namespace dravel::field {

void StoneInfo::Awake() {
    // The bar sits inside the shown part, so that it appears with it.
    _Progress = gameObject().GetComponentInChildren<platform::ProgressBar>(true);
    _UI = gameObject().Find("UI");
    if (platform::GameObject* ui = _UI.Get()) ui->SetActive(false);
}

void StoneInfo::OnEnable() {
    if (platform::GameObject* ui = _UI.Get()) ui->SetActive(false);
}

void StoneInfo::SetValue(std::int32_t hp, std::int32_t maxHp) {
    if (platform::ProgressBar* bar = _Progress.Get()) {
        bar->SetValue(static_cast<float>(hp) / static_cast<float>(maxHp));
    }
}

void StoneInfo::OnUI() {
    if (platform::GameObject* ui = _UI.Get()) ui->SetActive(true);
}

}  // namespace dravel::field
