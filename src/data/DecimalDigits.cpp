// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dravel::data {
namespace {

// Digits well past the 17 that tell doubles apart, so that rounding at the
// 15th digit sees the value's own expansion, not an earlier rounding of it.
constexpr int kExpansionDigits = 40;

}  // namespace

DecimalDigits::DecimalDigits(bool negative, std::string digits, int exponent)
    : negative_(negative), digits_(std::move(digits)), exponent_(exponent) {
    while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
    if (digits_.empty()) {
        negative_ = false;
        exponent_ = 0;
    }
}

DecimalDigits DecimalDigits::FromDouble(double value, int significant) {
    if (!std::isfinite(value) || value == 0.0) return DecimalDigits(false, "", 0);
    char buffer[kExpansionDigits + 16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kExpansionDigits);
    // "d.ddd...e±XX"
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    std::string digits;
    digits.reserve(kExpansionDigits + 1);
    digits.push_back(text[0]);
    digits.append(text.substr(2, e - 2));
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return DecimalDigits(value < 0.0, std::move(digits), exponent).Rounded(significant);
}

DecimalDigits DecimalDigits::Rounded(int keep) const {
    if (keep >= static_cast<int>(digits_.size())) return *this;
    if (keep < 0) return DecimalDigits(false, "", 0);
    std::string kept = digits_.substr(0, static_cast<size_t>(keep));
    int exponent = exponent_;
    if (digits_[static_cast<size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            // All nines (or nothing kept): the carry makes a new leading 1.
            kept.insert(kept.begin(), '1');
            ++exponent;
        }
    }
    return DecimalDigits(negative_, std::move(kept), exponent);
}

DecimalDigits DecimalDigits::RoundedToFraction(int fractionDigits) const {
    if (IsZero()) return *this;
    return Rounded(exponent_ + 1 + fractionDigits);
}

std::string DecimalDigits::Positional() const {
    if (IsZero()) return "0";
    const int count = static_cast<int>(digits_.size());
    if (exponent_ < 0)
        return "0." + std::string(static_cast<size_t>(-exponent_ - 1), '0') + digits_;
    const int whole = exponent_ + 1;
    if (count <= whole) return digits_ + std::string(static_cast<size_t>(whole - count), '0');
    return digits_.substr(0, static_cast<size_t>(whole)) + "." +
           digits_.substr(static_cast<size_t>(whole));
}

}  // namespace dravel::data
