// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/time/Random.h"

namespace dravel::platform {
namespace {

// Checks that scripted values are handed out first, in order, and that whole-number ranges include
// both ends. Scripted draws use up nothing of the seeded stream, so two generators with the same
// seed still agree afterwards.
TEST(Random, ScriptedDrawsComeFirstThenTheSeededStream) {
    Random a(42);
    Random b(42);
    a.Script(0.5);
    a.Script(3);
    EXPECT_FLOAT_EQ(a.Range(0.2f, 1.0f), 0.5f);
    EXPECT_EQ(a.Range(1, 4), 3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, WholeNumberDrawsIncludeBothEnds) {
    Random r(3);
    bool low = false;
    bool high = false;
    // Enough draws from three values for both ends to turn up.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(2, 4);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 4);
        low |= v == 2;
        high |= v == 4;
    }
    EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace dravel::platform
