// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The behaviour of the stepping-stone scene "ResetScene": as soon as the
// scene starts it loads "MainScene" in the background, so the field starts
// afresh on the profile's stage and mode.

#include "platform/scene/Component.h"

namespace dravel::scenes {

class ResetScene : public platform::Component {
  public:
    void Start() override;
};

}  // namespace dravel::scenes
