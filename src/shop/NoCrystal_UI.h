// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The notice every crystal payment opens when the player has too few
// crystals; it stays until its close button.

#include "data/MyClass.h"

namespace dravel::shop {

class NoCrystal_UI : public data::MyClass {
  public:
    void DestroyUI();
};

}  // namespace dravel::shop
