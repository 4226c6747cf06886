// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Reads the numbers that outside web pages print: "." as decimal point, ","
// between the digits of the whole part as thousands separator, an optional
// sign and surrounding white space ("1,083.45", " -0.81 ", "+2"). Anything
// else is not a number.

#include <optional>
#include <string_view>

namespace dravel::market {

class DecimalText {
  public:
    static std::optional<double> ParseDouble(std::string_view text);
    // Read straight to the nearest single-precision value.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace dravel::market
