// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/AutoDestroy.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::ui {

// Start launches a routine that waits DestroyTime seconds and then calls Destroy, which has the
// object's world remove it.
void AutoDestroy::Start() { StartRoutine("Destroy", DestroyLater()); }

void AutoDestroy::Destroy() { gameObject().GetWorld().Destroy(gameObject()); }

platform::Routine AutoDestroy::DestroyLater() {
    co_await platform::WaitSeconds(DestroyTime);
    Destroy();
}

}  // namespace dravel::ui
