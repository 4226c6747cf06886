// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/GetCrystalScript.h"

#include "data/UserMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace dravel::market {

// Awake wraps the label on its own object, then Start launches an endless routine that shows the
// crystal count, waits kPollSeconds and shows it again.
void GetCrystalScript::Awake() {
    _Label = ui::ValueLabel(gameObject().GetComponent<platform::Label>());
}

void GetCrystalScript::Start() { StartRoutine("ShowCrystal", ShowCrystal()); }

platform::Routine GetCrystalScript::ShowCrystal() {
    for (;;) {
        // Shown before the first wait, so the label is not left stale at the start.
        _Label.Show(static_cast<double>(data::UserMgr::Singleton->_Crystal),
                    data::MyNumType::NoPoint);
        co_await platform::WaitSeconds(ui::ValueLabel::kPollSeconds);
    }
}

}  // namespace dravel::market
