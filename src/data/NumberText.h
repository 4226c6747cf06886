// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Number texts of the stored forms and the designer tables.
//
// The general form is the shortest text showing the value rounded to 15
// significant digits: "." as decimal point, no grouping, "-" for negatives,
// and the exponent form ("1E-05", "1.5E+20") for magnitudes below 0.0001 and
// for more whole digits than significant ones. Infinities and NaN are written as
// "Infinity", "-Infinity" and "NaN".
//
// The lenient table reading accepts surrounding white space, a leading or
// trailing sign, parentheses for negatives, the currency sign "¤", ","
// thousands separators, a decimal point and an exponent ("(1,234.5)", "12-",
// " 3e2 "); a whole number may carry only zero fraction digits ("7.00").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::data {

// The general number form with `significantDigits` digits (15 for stored
// values, 7 for the text forms of 32-bit floats).
std::string FormatGeneral(double value, int significantDigits = 15);

// Reads the general form and ordinary decimal text ("0.5", "-3", "1E-05",
// "2e+3"); surrounding white space is allowed. No value for anything else.
std::optional<double> ParseGeneral(std::string_view text);

// The table reading of a number column, as a 32-bit float.
std::optional<float> ParseLenientFloat(std::string_view text);

// The table reading of a whole number column, as a 32-bit signed integer.
std::optional<std::int32_t> ParseLenientInt(std::string_view text);

// The text without white space at either end.
std::string_view TrimWhite(std::string_view text);

}  // namespace dravel::data
