// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/NumberDisplay.h"

#include "data/DecimalDigits.h"

namespace dravel::data {
namespace {

// Turns a double into label text: the fraction limit is chosen from the raw value, the digits are
// rounded to it, and the result is split at the point so that only the whole part gets commas.
constexpr std::string_view kGrey = "[7A7A7AFF]";

int FractionDigits(double value, MyNumType numType, MyCountryCode countryCode) {
    switch (numType) {
        case MyNumType::Money:
            if (value > -1.0 && value < 1.0) return 3;
            return countryCode == MyCountryCode::usd ? 3 : 0;
        case MyNumType::Coin:
            return 9;
        default:
            return 0;
    }
}

std::string GroupThousands(std::string_view whole) {
    std::string grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (size_t i = 0; i < whole.size(); ++i) {
        // Counts the digits still to come: "1234567" gets a comma at i = 1 and i = 4, giving
        // "1,234,567". Without i > 0, "123" would start with one.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(whole[i]);
    }
    return grouped;
}

}  // namespace

std::string ConvertDoubleToCommaStr(double value, MyNumType numType, MyCountryCode countryCode) {
    const DecimalDigits number = DecimalDigits::FromDouble(value, 15).RoundedToFraction(
        FractionDigits(value, numType, countryCode));
    // Tested after rounding and before the sign is added, so Money of -0.0004 shows "0", not "-0".
    if (number.IsZero()) return "0";
    const std::string positional = number.Positional();
    const size_t point = positional.find('.');
    std::string text = number.Negative() ? "-" : "";
    text += GroupThousands(std::string_view(positional).substr(0, point));
    if (point != std::string::npos) {
        text += kGrey;
        text += positional.substr(point);
    }
    return text;
}

}  // namespace dravel::data
