// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/NumberText.h"

#include <algorithm>
#include <cstdio>

namespace dravel::services {
namespace {

// "%.*f" takes the decimals as an argument and rounds the value to them. A negative return from
// snprintf gives an empty string.
std::string Fixed(double value, int decimals) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

std::string NumberText::Grouped(double value, int decimals) {
    const std::string plain = Fixed(value, decimals);
    // The sign is set apart so that no comma can follow it: -123 must not become "-,123".
    const size_t digitsStart = plain.front() == '-' ? 1 : 0;
    // Without decimals there is no point, and min turns find's npos into the end of the text.
    const size_t point = std::min(plain.find('.'), plain.size());
    std::string grouped = plain.substr(0, digitsStart);
    for (size_t i = digitsStart; i < point; ++i) {
        // With 1234567 commas go where 6 and 3 digits remain.
        if (i > digitsStart && (point - i) % 3 == 0) grouped += ',';
        grouped += plain[i];
    }
    return grouped + plain.substr(point);
}

std::string NumberText::SignedPercent(double value) {
    // Rounding comes before the sign, so -0.004 gives "0.00%", not "-0.00%".
    const std::string magnitude = Fixed(value < 0 ? -value : value, 2);
    if (magnitude == "0.00") return "0.00%";
    return (value < 0 ? "-" : "+") + magnitude + "%";
}

}  // namespace dravel::services
