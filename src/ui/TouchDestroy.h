// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A touch area that closes part of a screen: once armed, 0.1 s after it
// starts, a touch removes its target, or the touch area's parent when no
// target is set. It stays armed after use.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"

namespace dravel::ui {

class TouchDestroy : public data::MyClass {
  public:
    static constexpr double kArmSeconds = 0.1;

    bool _DestroyOn = false;
    platform::ObjectRef _Target;

    void Start() override;
    void OnClick(const platform::PointerEventData& data) override;

  private:
    platform::Routine Arm();
};

}  // namespace dravel::ui
