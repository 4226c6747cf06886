// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Removes its object a set number of seconds after the object starts.

#include "data/MyClass.h"
#include "platform/scene/Routine.h"

namespace dravel::ui {

class AutoDestroy : public data::MyClass {
  public:
    float DestroyTime = 1.0f;  // seconds of game time

    void Start() override;
    // Removes the object now.
    void Destroy();

  private:
    platform::Routine DestroyLater();
};

}  // namespace dravel::ui
