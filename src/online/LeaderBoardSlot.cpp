// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/LeaderBoardSlot.h"

#include "platform/scene/GameObject.h"
#include "ui/ScreenKit.h"

namespace dravel::online {

// Finds the row's two labels in Awake; the setters then move their text into a label, or drop it
// when the label is missing, so they must run after Awake to show anything.
void LeaderBoardSlot::Awake() {
    _NickLabel = ui::ScreenKit::Find<platform::Label>(gameObject(), "Nick");
    _ValueLabel = ui::ScreenKit::Find<platform::Label>(gameObject(), "Value");
}

void LeaderBoardSlot::SetNick(std::string text) {
    if (platform::Label* label = _NickLabel.Get()) label->SetText(std::move(text));
}

void LeaderBoardSlot::SetValue(std::string text) {
    if (platform::Label* label = _ValueLabel.Get()) label->SetText(std::move(text));
}

}  // namespace dravel::online
