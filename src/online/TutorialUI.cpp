// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/TutorialUI.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace dravel::online {

void TutorialUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

}  // namespace dravel::online
