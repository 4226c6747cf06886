// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A touch area that hides part of a screen: once armed, 0.5 s after it
// starts, a touch deactivates its target, or the touch area itself when no
// target is set (not its parent, unlike TouchDestroy). It stays armed.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::ui {

class TouchHide : public data::MyClass {
  public:
    static constexpr double kArmSeconds = 0.5;

    bool _HideOn = false;
    platform::ObjectRef _Target;

    void Start() override;
    void OnClick(const platform::PointerEventData& data) override;

  private:
    platform::Routine Arm();
};

}  // namespace dravel::ui
