// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/SoundPlayer.h"
#include "platform/engine/VolumeMemory.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/ScratchDir.h"

namespace dravel::platform {
namespace {

// One run of the program: an engine over the data folder, the settings'
// starting volume, then the memory.
struct ProgramRun {
    ProgramRun(const std::filesystem::path& data, float settingsVolume) {
        // The store and the starting volume must be in place before VolumeMemory is built, because
        // its constructor already applies a remembered volume over the current one.
        engine.SetPrefs(std::make_unique<PreferenceStore>(data));
        engine.Sound().SetVolume(settingsVolume);
        memory = std::make_unique<VolumeMemory>(engine);
    }
    // Declared before the memory, so it is destroyed after it and outlives the object built on it.
    Engine engine{1};
    std::unique_ptr<VolumeMemory> memory;
};

TEST(VolumeMemory, TheMenusVolumeOutlivesTheRunAndWinsOverTheSettings) {
    const test::ScratchDir data;
    {
        ProgramRun first(data.Path(), 1.0f);
        first.engine.Step();
        EXPECT_FALSE(first.engine.Prefs().HasKey(VolumeMemory::kKey))
            << "nothing to remember before a change";
        first.engine.Sound().SetVolume(0.0f);
        first.engine.Step();
        // The fallback of -1 tells a stored 0 from a missing key, so muting counts as a remembered
        // volume.
        EXPECT_EQ(first.engine.Prefs().GetInt(VolumeMemory::kKey, -1), 0);
    }
    {
        ProgramRun second(data.Path(), 1.0f);
        // No Step has run yet: the stored 0 replaced the 1.0 from the settings during
        // construction.
        EXPECT_EQ(second.engine.Sound().Volume(), 0.0f);
        second.engine.Sound().SetVolume(0.6f);
        second.engine.Step();
    }
    ProgramRun third(data.Path(), 1.0f);
    EXPECT_NEAR(third.engine.Sound().Volume(), 0.6f, 1e-6f);
}

TEST(VolumeMemory, AStoredValueOutOfRangeIsHeldToIt) {
    const test::ScratchDir data;
    // The stored 250 is held to full volume, rather than dropped in favour of the 0.5 from the
    // settings.
    PreferenceStore(data.Path()).SetInt(VolumeMemory::kKey, 250);
    ProgramRun run(data.Path(), 0.5f);
    EXPECT_EQ(run.engine.Sound().Volume(), 1.0f);
}

}  // namespace
}  // namespace dravel::platform
