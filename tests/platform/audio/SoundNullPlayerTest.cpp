// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/SoundNullPlayer.h"

namespace dravel::platform {
namespace {

// Tests the player that makes no sound and records what it was asked to play. Plays() lists the
// latest entries with position and volume, Count gives totals per id, and Music names the current
// tune. Other tests can check a game's sounds through these. Clear empties both the list and the
// totals.
TEST(SoundNullPlayer, RecordsEffectsWithPositionAndVolume) {
    SoundNullPlayer player;
    player.Play("Open_UI_01");
    player.SetVolume(0.25f);
    player.PlayAt("Mining_03", {4.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 1.0f});
    player.Play("Open_UI_01");

    ASSERT_EQ(player.Plays().size(), 3u);
    const SoundNullPlayer::Played& first = player.Plays()[0];
    EXPECT_EQ(first.id, "Open_UI_01");
    EXPECT_FALSE(first.worldPos.has_value());
    // An entry keeps the volume in force when it was played: the first has the default of 1,
    // although the volume was lowered afterwards.
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    const SoundNullPlayer::Played& placed = player.Plays()[1];
    EXPECT_EQ(placed.id, "Mining_03");
    EXPECT_EQ(placed.worldPos, glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(placed.listenerPos, glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(placed.volume, 0.25f);
    EXPECT_EQ(player.Count("Open_UI_01"), 2u);
    EXPECT_EQ(player.Count("Fail_01"), 0u);
    player.Clear();
    EXPECT_TRUE(player.Plays().empty());
}

TEST(SoundNullPlayer, ALongRunKeepsItsLastPlaysAndCountsThemAll) {
    SoundNullPlayer player;
    const size_t plays = 3 * SoundNullPlayer::kKeptPlays + 1;
    for (size_t i = 0; i < plays; ++i) player.Play(i % 2 == 0 ? "Mining_01" : "Mining_03");
    EXPECT_EQ(player.Plays().size(), SoundNullPlayer::kKeptPlays);
    // The last index is three times kKeptPlays, so this name is right only while that constant is
    // even.
    EXPECT_EQ(player.Plays().back().id, "Mining_01");
    // The totals cover entries already dropped from the list, so Count cannot be worked out from
    // Plays().
    EXPECT_EQ(player.Count("Mining_01") + player.Count("Mining_03"), plays);
    player.Clear();
    EXPECT_EQ(player.Count("Mining_01"), 0u);
}

TEST(SoundNullPlayer, MusicKeepsPlayingWhenAskedAgainAndStops) {
    SoundNullPlayer player;
    player.PlayMusic("BGM");
    player.PlayMusic("BGM");
    EXPECT_EQ(player.Music(), "BGM");
    // Asking for the tune that is already playing adds no entry. After StopMusic the same request
    // counts as a new start, which makes two.
    ASSERT_EQ(player.Plays().size(), 1u);
    EXPECT_TRUE(player.Plays()[0].music);
    player.StopMusic();
    EXPECT_FALSE(player.Music().has_value());
    player.PlayMusic("BGM");
    EXPECT_EQ(player.Count("BGM"), 2u);
}

TEST(SoundNullPlayer, VolumeStaysWithinZeroAndOne) {
    // Values outside the range move to the nearer end. NaN compares false with everything, so it
    // needs care, and it must read back as silence.
    const struct {
        float set;
        float read;
    } cases[] = {{0.3f, 0.3f},  {0.0f, 0.0f}, {1.0f, 1.0f},
                 {-0.5f, 0.0f}, {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        SoundNullPlayer player;
        player.SetVolume(c.set);
        EXPECT_FLOAT_EQ(player.Volume(), c.read) << c.set;
    }
}

}  // namespace
}  // namespace dravel::platform
