// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/NoCrystal_UI.h"

#include "platform/engine/Engine.h"
#include "platform/scene/World.h"

namespace dravel::shop {

void NoCrystal_UI::DestroyUI() { engine().GetWorld().Destroy(gameObject()); }

}  // namespace dravel::shop
