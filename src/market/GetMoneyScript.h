// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Keeps the label on its object showing the player's money in the money form,
// polled every tenth of a second from its first frame.

#include "data/MyClass.h"
#include "platform/scene/Routine.h"
#include "ui/ValueLabel.h"

namespace dravel::market {

class GetMoneyScript : public data::MyClass {
  public:
    void Awake() override;
    void Start() override;

    platform::Routine ShowMoney();

  private:
    ui::ValueLabel _Label;
};

}  // namespace dravel::market
