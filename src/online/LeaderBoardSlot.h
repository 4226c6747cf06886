// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One row of the daily ranking: the rank and nickname, and the money.

#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::online {

class LeaderBoardSlot : public data::MyClass {
  public:
    platform::ComponentRef<platform::Label> _NickLabel;   // "Nick"
    platform::ComponentRef<platform::Label> _ValueLabel;  // "Value"

    void Awake() override;
    void SetNick(std::string text);
    void SetValue(std::string text);
};

}  // namespace dravel::online
