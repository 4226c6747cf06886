// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The no-connection screen: when it starts it stops game time, and with it
// every timed activity of the game, until the game is restarted.

#include "platform/scene/Component.h"

namespace dravel::online {

class ServerErrUI : public platform::Component {
  public:
    void Start() override;
};

}  // namespace dravel::online
