// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One row of the free board: the entry's number, the writer's nickname, the
// text and a background that every other row fades.

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace dravel::online {

class FreeBoardSlot : public platform::Component {
  public:
    static constexpr float kHiddenAlpha = 0.04f;

    platform::ComponentRef<platform::Label> _NumLabel;   // "Num"
    platform::ComponentRef<platform::Label> _NickLabel;  // "Nick"
    platform::ComponentRef<platform::Label> _TextLabel;  // "Text"
    platform::ComponentRef<platform::Sprite> _WhiteBox;  // "WhiteBox"

    void Awake() override;

    // The number label shows `Num` and ".".
    void SetSlotData(std::string_view Num, std::string_view Nick, std::string_view Text);
    void SetHideWhiteBox();
};

}  // namespace dravel::online
