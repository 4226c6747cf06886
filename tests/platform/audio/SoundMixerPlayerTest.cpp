// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/SoundMixerPlayer.h"
#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Drives the real player on SDL_mixer and asks the mixer itself, through its Mix calls, what is
// playing and how loud. Channel 0 belongs to the music and effects go to the other channels. Each
// test builds its own player around a small bank with one effect and one looping tune. The last
// test names a driver that does not exist, to show that the player then stays usable but silent.
constexpr const char* kRecipes = R"(
[Beep]
[[Beep.voice]]
notes = "A4"
step = 2
[Tune]
loop = true
beats = 2
[[Tune.voice]]
notes = "C4 E4"
)";

SoundBank TestBank() { return SoundBank(SynthRecipeBook::Parse(kRecipes, "test")); }

// Runs with the audio driver the test environment names (CTest sets "dummy").
class SoundMixerPlayerOnDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // A driver already named in the environment is kept. This has to run before a player opens
        // the device.
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(SoundMixerPlayerOnDevice, PlaysKnownSoundsOnly) {
    SoundMixerPlayer player(TestBank());
    ASSERT_TRUE(player.IsOpen());
    LogCapture log;
    player.Play("Nope");
    player.PlayAt("Nope", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // Channel -1 asks for the number of channels playing. Both calls missed the same id, so the
    // log holds a single line.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Sound not found: Nope"});
    player.Play("Beep");
    player.PlayAt("Beep", {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Playing(0), 0);  // the music channel stays free
}

TEST_F(SoundMixerPlayerOnDevice, OutOfEarshotPlaysNothing) {
    SoundMixerPlayer player(TestBank());
    // Far enough away that the sound would be silent, so no channel is taken for it.
    player.PlayAt("Beep", {0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundMixerPlayerOnDevice, MusicLoopsOnItsChannelUntilStopped) {
    SoundMixerPlayer player(TestBank());
    player.PlayMusic("Tune");
    EXPECT_EQ(Mix_Playing(0), 1);
    player.StopMusic();
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(SoundMixerPlayerOnDevice, VolumeReachesEveryChannel) {
    SoundMixerPlayer player(TestBank());
    // Set before the device opens: the first sound opens it.
    player.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(player.Volume(), 0.5f);
    player.Play("Beep");
    // A volume of -1 only reads the current one. Half of the mixer's maximum of 128 is 64, on the
    // music channel and on an effect channel alike.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(9, -1), 64);
    player.SetVolume(0.0f);
    // For channel -1 the mixer returns the average over its channels, so zero means that each of
    // them is silent.
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
}

TEST(SoundMixerPlayer, WithoutAudioDeviceLogsOnceAndStaysSilent) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = driver != nullptr ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SoundMixerPlayer player(TestBank());
        EXPECT_FALSE(player.IsOpen());
        player.Play("Beep");
        player.PlayMusic("Tune");
        player.StopMusic();
        player.SetVolume(0.0f);
        EXPECT_FLOAT_EQ(player.Volume(), 0.0f);
    }
    // None of the calls above adds a line of its own; the failure to open is reported once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Sound off: ", 0), 0u) << log.Lines()[0];
    // The environment belongs to the whole process, so it is put back for tests that run later. An
    // empty saved value is treated as unset.
    if (saved.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
}

}  // namespace
}  // namespace dravel::platform
