// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A label that shows the crystals a paid stage costs, from the configuration
// row, when it starts.

#include <cstdint>
#include <string>

#include "data/MyClass.h"

namespace dravel::shop {

class ShowInstanceCost : public data::MyClass {
  public:
    void Start() override;

    // "Entry: 10 crystals" for a cost of 10 ("Entry: 1 crystal" for one).
    static std::string Text(std::int32_t cost);
};

}  // namespace dravel::shop
