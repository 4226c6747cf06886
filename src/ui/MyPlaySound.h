// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Plays a sound when its object starts; an empty sound id plays nothing.

#include <string>

#include "platform/scene/Component.h"

namespace dravel::ui {

class MyPlaySound : public platform::Component {
  public:
    std::string AudioCode;

    void Start() override;
};

}  // namespace dravel::ui
