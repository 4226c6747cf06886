// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A label that shows the crystals a paid stage costs, from the configuration
// row, when it starts.

#include "data/MyClass.h"

namespace dravel::shop {

class ShowInstanceCost : public data::MyClass {
  public:
    void Start() override;
};

}  // namespace dravel::shop
