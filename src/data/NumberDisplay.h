// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The one number display of every money, coin and price label: digits grouped
// in threes with ",", the fraction digits the style allows without trailing
// zeros, and the point and fraction drawn grey with the inline colour code
// "[7A7A7AFF]". MyUtil::ConvertDoubleToCommaStr calls it with the profile's
// country code.

#include <string>

#include "data/MyEnums.h"

namespace dravel::data {

// Fraction digits: Money up to 3 between -1 and 1, none otherwise for krw and
// jpy, 3 for usd; Coin up to 9; NoPoint none. The value is rounded first to 15
// significant digits, then to the fraction digits, halves away from zero;
// infinities and NaN show as "0".
std::string ConvertDoubleToCommaStr(double value, MyNumType numType, MyCountryCode countryCode);

}  // namespace dravel::data
