// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A finite number as decimal digits, rounded halves away from zero: the shared
// ground of the general number form and the number display. The value is
// d1.d2d3... × 10^exponent with d1 not 0, or zero when there are no digits.

#include <optional>
#include <string>

namespace dravel::data {

class DecimalDigits {
  public:
    // The value rounded to `significant` digits; infinities and NaN count as 0.
    static DecimalDigits FromDouble(double value, int significant);

    // This number rounded to `fractionDigits` digits after the decimal point.
    DecimalDigits RoundedToFraction(int fractionDigits) const;

    bool IsZero() const { return digits_.empty(); }
    bool Negative() const { return negative_; }
    // Significant digits without trailing zeros.
    const std::string& Digits() const { return digits_; }
    // Power of ten of the first digit.
    int Exponent() const { return exponent_; }

    // Plain positional text of the magnitude, "." before any fraction digits.
    std::string Positional() const;

  private:
    DecimalDigits(bool negative, std::string digits, int exponent);
    // The value's digits in scientific form: the shortest that read back, or
    // `precision` digits after the first, correctly rounded.
    static DecimalDigits Scientific(double value, std::optional<int> precision);
    // Keeps the first `keep` digits, rounding on the next one.
    DecimalDigits Rounded(int keep) const;

    bool negative_ = false;
    std::string digits_;
    int exponent_ = 0;
};

}  // namespace dravel::data
