// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/ServerErrUI.h"

#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"

namespace dravel::online {

void ServerErrUI::Start() { engine().GetClock().SetTimeScale(0.0f); }

}  // namespace dravel::online
