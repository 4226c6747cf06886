// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/FreeBoardSlot.h"

#include <string>

#include "platform/scene/GameObject.h"

namespace dravel::online {
// Finds a board row's labels and background in Awake and changes them on request. The setters test
// each part before use, so a row lacking one still shows the rest, but they must run after Awake
// to have an effect.
void FreeBoardSlot::Awake() {
    const platform::GameObject& self = gameObject();
    _NumLabel = self.FindComponent<platform::Label>("Num");
    _NickLabel = self.FindComponent<platform::Label>("Nick");
    _TextLabel = self.FindComponent<platform::Label>("Text");
    _WhiteBox = self.FindComponent<platform::Sprite>("WhiteBox");
}

void FreeBoardSlot::SetSlotData(std::string_view Num, std::string_view Nick,
                                std::string_view Text) {
    if (_NumLabel) _NumLabel->SetText(std::string(Num) + ".");
    if (_NickLabel) _NickLabel->SetText(std::string(Nick));
    if (_TextLabel) _TextLabel->SetText(std::string(Text));
}

void FreeBoardSlot::SetHideWhiteBox() {
    // Nothing in this class raises the alpha again, so a faded row stays faded.
    if (_WhiteBox) _WhiteBox->SetAlpha(kHiddenAlpha);
}

}  // namespace dravel::online
