// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/NumberText.h"

namespace dravel::data {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberText, FormatGeneralShowsFifteenSignificantDigitsInTheShortestText) {
    // The notation is chosen after rounding to 15 digits: 999999999999999.9 rounds up to a
    // sixteenth digit and so turns into 1E+15, while 123456789012345 stays plain. On the small
    // side 0.0001 is still plain and 0.00001 is not. Exponents have at least two digits.
    const struct {
        double value;
        std::string_view expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-1234.5, "-1234.5"},
        {0.00001, "1E-05"},
        {-0.00001, "-1E-05"},
        {0.0001, "0.0001"},
        {0.000012345, "1.2345E-05"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e100, "1E+100"},
        {5e-324, "4.94065645841247E-324"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected) << c.expected;
}

TEST(NumberText, FormatGeneralWithSevenDigitsShowsFloatsAsWritten) {
    // A float widened to double carries a tail: 0.05f would show as 0.0500000007450581 with 15
    // digits. Seven digits cut that off.
    EXPECT_EQ(FormatGeneral(0.05f, 7), "0.05");
    EXPECT_EQ(FormatGeneral(0.1f, 7), "0.1");
    EXPECT_EQ(FormatGeneral(-1.44f, 7), "-1.44");
    // Eight digits do not fit into seven, so the value is rounded and takes an exponent. 1234567
    // just fits and stays plain.
    EXPECT_EQ(FormatGeneral(12345678.0f, 7), "1.234568E+07");
    EXPECT_EQ(FormatGeneral(1234567.0f, 7), "1234567");
}

TEST(NumberText, ParseGeneralReadsTheGeneralFormAndPlainDecimals) {
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {
        {"0", 0.0},
        {"1E-05", 0.00001},
        {"1.5E+20", 1.5e20},
        {"2e+3", 2000.0},
        {"-3", -3.0},
        {"+2", 2.0},
        {" 7 ", 7.0},
        {".5", 0.5},
        {"-0.25", -0.25},
        {"1234567.5", 1234567.5},
        {"4.94065645841247E-324", 5e-324},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseGeneral(c.text), c.expected) << c.text;
    EXPECT_EQ(ParseGeneral("Infinity"), kInfinity);
    EXPECT_EQ(ParseGeneral("-Infinity"), -kInfinity);
    // NaN is not equal to itself, so it needs isnan. The fallback of 0.0 makes a refused parse
    // fail the check too.
    EXPECT_TRUE(std::isnan(ParseGeneral("NaN").value_or(0.0)));
}

TEST(NumberText, ParseGeneralRefusesOtherText) {
    // The special names are matched by case, so "nan" is refused though "NaN" is read. Thousands
    // commas are refused here but taken by the lenient parsers, and 1E999 is refused instead of
    // becoming infinity.
    for (const std::string_view text : {"", " ", "abc", "1,000", "1e", "--1", "+-1", "inf", "nan",
                                        "0x10", "1 2", "1E999", "5%"}) {
        EXPECT_EQ(ParseGeneral(text), std::nullopt) << text;
    }
}

TEST(NumberText, GeneralFormReadsBackToTheRoundedValue) {
    for (const double value :
         {0.00001, 1.0 / 3.0, 123.456, -9.87654321e-7, 6.02214076e23, 5958.7}) {
        const std::string text = FormatGeneral(value);
        const std::optional<double> back = ParseGeneral(text);
        ASSERT_TRUE(back) << text;
        // Fifteen digits do not pin down every double: 1/3 is written as 0.333333333333333 and
        // reads back slightly smaller. The text must therefore repeat exactly, while the value
        // only has to be close.
        EXPECT_EQ(FormatGeneral(*back), text);
        EXPECT_NEAR(*back, value, std::abs(value) * 1e-14) << text;
    }
}

TEST(NumberText, ValuesNearTheLargestDoubleAreWrittenSoThatTheyReadBack) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // The largest double is about 1.7976931348623157E+308. Normal rounding to 15 digits would end
    // in 232, which is above the limit and could not be read back, so the text has to end in 231.
    for (const double value : {kMax, -kMax, std::nextafter(kMax, 0.0), 1.7976931348623150e308}) {
        const std::string text = FormatGeneral(value);
        const std::optional<double> back = ParseGeneral(text);
        ASSERT_TRUE(back) << text;
        EXPECT_TRUE(std::isfinite(*back)) << text;
        EXPECT_NEAR(*back, value, std::abs(value) * 1e-14) << text;
    }
    EXPECT_EQ(FormatGeneral(kMax), "1.79769313486231E+308");
}

TEST(NumberText, LenientFloatTakesTheTableNumberStyles) {
    // Parentheses or a trailing minus make a number negative, so "(4)" is -4 and "5-" is -5. The
    // currency sign literal is split in two because a 7 directly after \xA4 would be read as part
    // of the hex escape.
    const struct {
        std::string_view text;
        float expected;
    } cases[] = {
        {"12.5", 12.5f},
        {" -3 ", -3.0f},
        {"(4)", -4.0f},
        {"5-", -5.0f},
        {"+.5", 0.5f},
        {"1,234.5", 1234.5f},
        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},
        {"\xC2\xA4"
         "7",
         7.0f},
        {"0.05", 0.05f},
        {"-1", -1.0f},
        {"1e-50", 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLenientFloat(c.text), c.expected) << c.text;
    // Brackets must be paired, only one sign is allowed and a comma cannot come first. Too large a
    // value such as 1e40 is refused, whereas 1e-50 above is accepted as 0.
    for (const std::string_view text : {"", " ", "12a", "1..2", "(5", "5)", "--5", "-5-", "1e",
                                        "e5", ",5", "1e40", "$5", "1 2"}) {
        EXPECT_EQ(ParseLenientFloat(text), std::nullopt) << text;
    }
}

TEST(NumberText, LenientIntAllowsOnlyZeroFractionDigits) {
    // The exponent is applied before the fraction is judged: "0.1e1" is 1 and passes, but "0.01e1"
    // is 0.1 and is refused below. Both ends of the 32-bit range are accepted.
    const struct {
        std::string_view text;
        std::int32_t expected;
    } cases[] = {
        {"12", 12},
        {"7.00", 7},
        {"-1", -1},
        {"1,000", 1000},
        {"2e3", 2000},
        {"(15)", -15},
        {"0.1e1", 1},
        {" 300 ", 300},
        {"000", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLenientInt(c.text), c.expected) << c.text;
    // 2147483648 and -2147483649 lie one step outside the range and must be refused, not wrapped
    // round.
    for (const std::string_view text :
         {"", "12a", "1.5", "0.01e1", "2147483648", "-2147483649", "1e10", "99999999999", "x"}) {
        EXPECT_EQ(ParseLenientInt(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace dravel::data
