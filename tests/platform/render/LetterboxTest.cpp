// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Letterbox.h"

namespace dravel::platform {
namespace {

struct BoxCase {
    const char* name;
    glm::ivec2 output;
    glm::ivec2 window;  // points; zero: the output
    float scale;
    Letterbox::Viewport place;
};

class LetterboxSizes : public ::testing::TestWithParam<BoxCase> {};

// The 520 x 924 portrait render in windows of a few shapes and pixel densities.
TEST_P(LetterboxSizes, FitsTheRenderCentredWithBars) {
    const BoxCase& c = GetParam();
    const Letterbox box({520, 924}, c.output, c.window);
    EXPECT_NEAR(box.Scale(), c.scale, 1e-4f);
    EXPECT_EQ(box.Place(), c.place);
    // The render's corners land on the viewport's.
    const glm::vec2 far = box.ToOutput({520.0f, 924.0f});
    EXPECT_NEAR(far.x, static_cast<float>(c.place.x + c.place.w), 0.5f);
    EXPECT_NEAR(far.y, static_cast<float>(c.place.y + c.place.h), 0.5f);
    // The window's centre is the render's, whatever the pixel density.
    const glm::ivec2 points = c.window.x > 0 ? c.window : c.output;
    const glm::vec2 centre = box.ToRender(glm::vec2(points) * 0.5f);
    EXPECT_NEAR(centre.x, 260.0f, 1.0f);
    EXPECT_NEAR(centre.y, 462.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Letterbox, LetterboxSizes,
    ::testing::Values(
        BoxCase{"RenderSize", {520, 924}, {}, 1.0f, {0, 0, 520, 924}},
        BoxCase{"Hd", {1280, 720}, {}, 0.779221f, {437, 0, 405, 720}},
        BoxCase{"FullHd", {1920, 1080}, {}, 1.168831f, {656, 0, 608, 1080}},
        BoxCase{"HdOnDoubleDensity", {2560, 1440}, {1280, 720}, 1.558442f, {875, 0, 810, 1440}},
        BoxCase{"TallAndNarrow", {400, 1000}, {}, 0.769231f, {0, 144, 400, 711}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, PointsOnTheBarsFallOutsideTheRender) {
    const Letterbox box({520, 924}, {2560, 1440}, {1280, 720});
    const glm::vec2 left = box.ToRender({100.0f, 360.0f});
    EXPECT_LT(left.x, 0.0f);
    const glm::vec2 right = box.ToRender({1200.0f, 360.0f});
    EXPECT_GT(right.x, 520.0f);
    const glm::vec2 corner = box.ToRender({437.5f, 0.0f});
    EXPECT_NEAR(corner.x, 0.0f, 0.5f);
    EXPECT_NEAR(corner.y, 0.0f, 0.5f);
}

}  // namespace
}  // namespace dravel::platform
