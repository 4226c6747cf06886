// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/StageLoadingUI.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace dravel::field {

void StageLoadingUI::Awake() {
    _UIPanel = gameObject().GetComponentInChildren<platform::Panel>(true);
}

void StageLoadingUI::ShowNotice(const std::string& text) {
    platform::GameObject* notice = gameObject().Find("Notice");
    auto* label = notice != nullptr ? notice->GetComponent<platform::Label>() : nullptr;
    if (label != nullptr) label->SetText(text);
}

void StageLoadingUI::Done() { StartRoutine("SetDone", SetDone()); }

platform::Routine StageLoadingUI::SetDone() {
    for (;;) {
        if (platform::Panel* panel = _UIPanel.Get()) {
            // Ten steps of 0.1 leave a float residue; anything below a
            // hundredth of a step is the end of the fade.
            const float alpha = panel->Alpha() - 0.1f;
            panel->SetAlpha(alpha < 0.001f ? 0.0f : alpha);
        }
        co_await platform::WaitSeconds(0.05);
        const platform::Panel* panel = _UIPanel.Get();
        if (panel == nullptr || panel->Alpha() <= 0.0f) {
            engine().GetWorld().Destroy(gameObject());
            co_return;
        }
    }
}

}  // namespace dravel::field
