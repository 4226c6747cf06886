// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/ColorCodes.h"

namespace dravel::platform {
namespace {

// Checks that text with bracketed colour codes is split into runs, each with its own text and
// colour. A table of cases feeds one parameterised test, which splits the text against a base
// colour and compares the runs in order. Hex codes nest like a stack with the base colour at the
// bottom, and [-] returns to the colour before.
constexpr glm::vec4 kBase{0.1f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGrey{122.0f / 255.0f, 122.0f / 255.0f, 122.0f / 255.0f, 1.0f};
const glm::vec4 kHalfRed{1.0f, 0.0f, 0.0f, 128.0f / 255.0f};

struct Case {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, glm::vec4>> runs;
};

class ColorCodesSplit : public ::testing::TestWithParam<Case> {};

TEST_P(ColorCodesSplit, GivesRunsOfOneColour) {
    const Case& c = GetParam();
    std::vector<ColorRun> runs;
    ColorCodes::Split(c.text, kBase, runs);
    // The loop indexes both lists with the same i, so a differing count has to end the test here.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].first) << "run " << i;
        for (int ch = 0; ch < 4; ++ch) {
            // One step of an 8-bit channel is about 0.0039, so a value off by a single step fails.
            EXPECT_NEAR(runs[i].color[ch], c.runs[i].second[ch], 1e-4f) << "run " << i;
        }
    }
}

// Codes take six or eight hex digits, so five or seven stay in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorCodesSplit,
    ::testing::Values(
        Case{"Plain", "Gold 1,000", {{"Gold 1,000", kBase}}}, Case{"Empty", "", {}},
        Case{"LeadingWhite", "[ffffff]Rank 1", {{"Rank 1", kWhite}}},
        Case{"MidTextWithAlpha", "Price [7A7A7AFF]+3%", {{"Price ", kBase}, {"+3%", kGrey}}},
        Case{"HalfAlphaAndPop", "[FF000080]Err[-] ok", {{"Err", kHalfRed}, {" ok", kBase}}},
        Case{"NestedPops",
             "[ffffff]a[7a7a7a]b[-]c[-]d",
             {{"a", kWhite}, {"b", kGrey}, {"c", kWhite}, {"d", kBase}}},
        Case{"NotHex", "[GGGGGG]x", {{"[GGGGGG]x", kBase}}},
        Case{"WrongLength", "[fffff]x[fffffff]", {{"[fffff]x[fffffff]", kBase}}},
        Case{"Unclosed", "a[ffffff", {{"a[ffffff", kBase}}},
        Case{"Hangul", "[ffffff]광부[-]님", {{"광부", kWhite}, {"님", kBase}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dravel::platform
