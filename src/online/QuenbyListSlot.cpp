// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/QuenbyListSlot.h"

#include "platform/engine/Engine.h"
#include "platform/system/StoreLink.h"

namespace dravel::online {

void QuenbyListSlot::TouchOpenURL() { engine().OpenURL(platform::StoreLink::For(_Package)); }

}  // namespace dravel::online
