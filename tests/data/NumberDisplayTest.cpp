// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/NumberDisplay.h"

namespace dravel::data {
namespace {

using enum MyNumType;
using enum MyCountryCode;

TEST(NumberDisplay, FormatsEachStyleWithGroupsAndGreyFraction) {
    // The fraction follows a grey colour tag that comes before the point. Money in krw drops the
    // fraction of 1234567.8 but keeps that of 0.5, while usd keeps three decimals: 1234.5678
    // becomes 1,234 and .568. A value that rounds to zero loses its sign, so -0.0004 shows as 0.
    const struct {
        double value;
        MyNumType type;
        MyCountryCode country;
        std::string_view expected;
    } cases[] = {
        {1234567.8, Money, krw, "1,234,568"},
        {0.5, Money, krw, "0[7A7A7AFF].5"},
        {0.000123456, Coin, krw, "0[7A7A7AFF].000123456"},
        {12.5, Coin, krw, "12[7A7A7AFF].5"},
        {999.5, NoPoint, krw, "1,000"},
        {-1234.4, Money, krw, "-1,234"},
        {0.0004, Money, krw, "0"},
        {0.0005, Money, krw, "0[7A7A7AFF].001"},
        {0.9996, Money, krw, "1"},
        {-0.5, Money, krw, "-0[7A7A7AFF].5"},
        {-0.25, Money, jpy, "-0[7A7A7AFF].25"},
        {-0.0004, Money, krw, "0"},
        {-1.0, Money, krw, "-1"},
        {1234.5, Money, jpy, "1,235"},
        {1234.5678, Money, usd, "1,234[7A7A7AFF].568"},
        {1000.0, Money, usd, "1,000"},
        {0.4, NoPoint, krw, "0"},
        {0.5, NoPoint, krw, "1"},
        {-0.4, NoPoint, krw, "0"},
        {1.0000000004, Coin, krw, "1"},
        {1e-10, Coin, krw, "0"},
        {0.1 + 0.2, Coin, krw, "0[7A7A7AFF].3"},
        {123.0, Money, krw, "123"},
        {100000.0, Money, krw, "100,000"},
        {1234567890123.0, NoPoint, krw, "1,234,567,890,123"},
        // 15 significant digits come first, then the style's rounding.
        {12345678901234567.0, Money, krw, "12,345,678,901,234,600"},
        {std::nextafter(0.0005, 0.0), Money, krw, "0[7A7A7AFF].001"},
        {std::nextafter(0.5, 0.0), NoPoint, krw, "1"},
    };
    // Rounding twice matters just below a half. The double before 0.5 becomes 0.5 at 15 digits,
    // and NoPoint then rounds it up to 1, though a single rounding would give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertDoubleToCommaStr(c.value, c.type, c.country), c.expected) << c.expected;
    }
}

TEST(NumberDisplay, ShowsZeroForZeroInfinityAndNotANumberInEveryStyle) {
    for (const MyNumType type : {Money, Coin, NoPoint, static_cast<MyNumType>(7)}) {
        // Negative zero must not show a minus sign. Infinities and NaN also show as 0 here,
        // whereas FormatGeneral writes them out as words.
        for (const double value : {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), std::nan("")}) {
            EXPECT_EQ(ConvertDoubleToCommaStr(value, type, usd), "0");
        }
    }
}

}  // namespace
}  // namespace dravel::data
