// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/GetMoneyScript.h"

#include "data/UserMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

namespace dravel::market {

// Awake wraps the label on its own object, then Start launches an endless routine that hands the
// current money to it and sleeps for kPollSeconds between rounds.
void GetMoneyScript::Awake() {
    _Label = ui::ValueLabel(gameObject().GetComponent<platform::Label>());
}

void GetMoneyScript::Start() { StartRoutine("ShowMoney", ShowMoney()); }

platform::Routine GetMoneyScript::ShowMoney() {
    for (;;) {
        _Label.Show(data::UserMgr::Singleton->_Money, data::MyNumType::Money);
        co_await platform::WaitSeconds(ui::ValueLabel::kPollSeconds);
    }
}

}  // namespace dravel::market
