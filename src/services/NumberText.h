// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Numbers as the market and exchange-rate pages print them: digits grouped in threes
// with ",", "." as the decimal point, and signed percentages.

#include <string>

namespace dravel::services {

class NumberText {
  public:
    // 1234567.891 with 2 decimals gives "1,234,567.89".
    static std::string Grouped(double value, int decimals);
    // 2.345 gives "+2.35%", -0.811 "-0.81%", and a change that rounds to zero "0.00%".
    static std::string SignedPercent(double value);
};

}  // namespace dravel::services
