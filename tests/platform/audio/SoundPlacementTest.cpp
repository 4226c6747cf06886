// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/audio/SoundPlacement.h"

namespace dravel::platform {
namespace {

// Checks the gain for each ear worked out from the positions of source and listener. The sideways
// offset lowers the ear on the far side, distance lowers both, and the two effects multiply.
TEST(SoundPlacement, PansTowardsTheSideOfTheSource) {
    const glm::vec3 listener(5.0f, 0.0f, -2.0f);
    const struct {
        float dx;
        float left;
        float right;
    } cases[] = {
        {0.0f, 1.0f, 1.0f},
        {2.0f, 0.8f, 1.0f},
        {-2.0f, 1.0f, 0.8f},
        {0.5f, 0.95f, 1.0f},
    };
    // In these rows the far ear loses a tenth per unit: 2 units to the right leave 0.8 on the
    // left.
    for (const auto& c : cases) {
        const SoundPlacement p =
            SoundPlacement::Between(listener + glm::vec3(c.dx, 0, 0), listener);
        EXPECT_NEAR(p.left, c.left, 1e-5f) << c.dx;
        EXPECT_NEAR(p.right, c.right, 1e-5f) << c.dx;
    }
}

TEST(SoundPlacement, FadesWithDistanceUntilSilent) {
    const glm::vec3 listener(1.0f, 0.0f, 1.0f);
    const struct {
        float dz;
        float gain;
    } cases[] = {{0.0f, 1.0f},           {3.0f, 1.0f},  {14.0f, 0.5f},
                 {-24.0f, 1.0f / 22.0f}, {25.0f, 0.0f}, {40.0f, 0.0f}};
    // Between 3 and 25 units the rows follow (25 - distance) / 22, so 14 gives 11 / 22 = 0.5.
    for (const auto& c : cases) {
        const SoundPlacement p =
            SoundPlacement::Between(listener + glm::vec3(0, 0, c.dz), listener);
        EXPECT_NEAR(p.left, c.gain, 1e-5f) << c.dz;
        EXPECT_NEAR(p.right, c.gain, 1e-5f) << c.dz;
    }
}

TEST(SoundPlacement, PanAndFadeCombine) {
    // 10 units away, 6 of them to the left.
    const SoundPlacement p = SoundPlacement::Between({-6.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    // Distance 10 gives 15 / 22 for both ears; 6 units of offset leave the right ear 0.4 of that.
    EXPECT_NEAR(p.left, 15.0f / 22.0f, 1e-5f);
    EXPECT_NEAR(p.right, 0.4f * 15.0f / 22.0f, 1e-5f);
}

}  // namespace
}  // namespace dravel::platform
