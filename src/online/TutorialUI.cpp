// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/TutorialUI.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::online {

void TutorialUI::DestroyUI() { gameObject().GetWorld().Destroy(gameObject()); }

}  // namespace dravel::online
