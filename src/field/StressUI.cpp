// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/StressUI.h"

#include "field/MainSceneMgr.h"
#include "field/PercentText.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Looks up the bar and the label once, then copies the stress of MainSceneMgr into them; a missing
// label leaves the bar working, while a missing bar stops both.
void StressUI::Awake() {
    if (platform::GameObject* bar = gameObject().Find("Progress")) {
        _Progress = bar->GetComponent<platform::ProgressBar>();
    }
    if (platform::GameObject* value = gameObject().Find("Value")) {
        _Value = value->GetComponent<platform::Label>();
    }
}

void StressUI::LateUpdate() {
    const MainSceneMgr* mgr = MainSceneMgr::Singleton;
    platform::ProgressBar* bar = _Progress.Get();
    if (mgr == nullptr || bar == nullptr) return;
    bar->SetValue(mgr->_Stress / 100.0f);
    // Reading the value back from the bar keeps text and bar in agreement.
    if (platform::Label* value = _Value.Get()) value->SetText(PercentText(bar->Value()));
}

}  // namespace dravel::field
