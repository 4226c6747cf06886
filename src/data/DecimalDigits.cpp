// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/DecimalDigits.h"

#include <charconv>
#include <cmath>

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
    // For a normal double the shortest digits that read back to it lie within
    // half a unit of its last binary place, far closer than half a step of 15
    // digits: when there are no more of them than wanted, they are the rounded
    // value. Subnormals carry fewer binary places, so they take the long way.
    if (std::isnormal(value) && significant <= 15) {
        DecimalDigits shortest = Scientific(value, std::nullopt);
        if (static_cast<int>(shortest.digits_.size()) <= significant) return shortest;
    }
    return Scientific(value, kExpansionDigits).Rounded(significant);
}

DecimalDigits DecimalDigits::Scientific(double value, std::optional<int> precision) {
    char buffer[kExpansionDigits + 16];
    const double magnitude = std::fabs(value);
    const auto result = precision ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                  std::chars_format::scientific, *precision)
                                  : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                  std::chars_format::scientific);
    // "d.ddd...e±XX", or "de±XX" for a single digit
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    std::string digits(1, text[0]);
    if (e > 1) digits.append(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    return DecimalDigits(value < 0.0, std::move(digits), exponent);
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
