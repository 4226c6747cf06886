// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A fixed entry of the offer screen that opens the store page of one of the
// maker's own apps.

#include <string>

#include "platform/scene/Component.h"

namespace dravel::online {

class QuenbyListSlot : public platform::Component {
  public:
    // The app's package id; set in the screen template.
    std::string _Package;

    void TouchOpenURL();
};

}  // namespace dravel::online
