// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/HideAfter.h"

#include "platform/scene/GameObject.h"

namespace dravel::field {

void HideAfter::OnEnable() { StartRoutine("Hide", Hide()); }

platform::Routine HideAfter::Hide() {
    co_await platform::WaitSeconds(_Time);
    gameObject().SetActive(false);
}

}  // namespace dravel::field
