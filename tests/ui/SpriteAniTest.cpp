// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/EngineFixture.h"
#include "ui/SpriteAni.h"

namespace dravel::ui {
namespace {

class SpriteAniTest : public platform::testing::EngineTest {};

TEST_F(SpriteAniTest, ShowsOneFrameAtATimeInOrderAndRoundAgain) {
    platform::GameObject& root = Make("Ani");
    SpriteAni& ani = root.AddComponent<SpriteAni>();
    ani._DelayTime = 0.2f;
    std::vector<platform::GameObject*> frames;
    for (const char* name : {"F0", "F1", "F2"}) {
        frames.push_back(&Make(name, &root));
        ani._SpriteList.emplace_back(frames.back());
    }
    // Which frames are shown, as a list of indexes.
    const auto shown = [&] {
        std::vector<int> on;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i]->ActiveSelf()) on.push_back(static_cast<int>(i));
        }
        return on;
    };

    // Looked at halfway through each frame's time.
    engine.RunSeconds(0.1);
    std::vector<int> sequence;
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(shown().size(), 1u);
        sequence.push_back(shown().front());
        engine.RunSeconds(0.2);
    }
    EXPECT_EQ(sequence, (std::vector<int>{0, 1, 2, 0, 1}));
}

}  // namespace
}  // namespace dravel::ui
