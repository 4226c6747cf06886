// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthPitch.h"

namespace dravel::platform {
namespace {

// Renders small recipes with Synth::Render and judges the interleaved stereo result by its frame
// count and by peak levels; SynthPitch::FromName is checked separately. OneNote supplies a voice
// holding a single 440 Hz note, which a test may adjust before adding it to a recipe. Peak then
// reduces one channel over a range of frames to a single number. The expected frame counts rest on
// 44100 frames per second.
SynthVoice OneNote(SynthWave wave, double start, double length, float release) {
    SynthVoice voice;
    voice.wave = wave;
    voice.envelope.release = release;
    voice.notes.push_back({start, length, 440.0});
    return voice;
}

// The range is half open and is not checked against the buffer, so lastFrame must not exceed
// Frames(). Frame 3 of channel 1 is sample 2 * 3 + 1 = 7. An empty range gives 0.
int Peak(const SynthPcm& pcm, size_t channel, size_t firstFrame, size_t lastFrame) {
    int peak = 0;
    for (size_t f = firstFrame; f < lastFrame; ++f) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[2 * f + channel])));
    }
    return peak;
}

TEST(SynthPitch, NoteNamesGiveEqualTemperedFrequencies) {
    const struct {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"C4", 261.626}, {"F#5", 739.989},
                 {"Bb3", 233.082}, {"A0", 27.5},    {"C8", 4186.01}};
    for (const auto& c : cases) {
        const auto hz = SynthPitch::FromName(c.name);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(hz.has_value()) << c.name;
        // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. The tolerance covers the
        // rounding of the listed values.
        EXPECT_NEAR(*hz, c.hz, 0.01) << c.name;
    }
}

TEST(SynthPitch, RejectsWhatIsNotANote) {
    for (const char* name : {"", "C", "H4", "C#", "C10", "Cx4", "c4", "C-1", "A4 "}) {
        EXPECT_FALSE(SynthPitch::FromName(name).has_value()) << '"' << name << '"';
    }
}

TEST(Synth, OneShotLastsUntilTheEndOfTheLastRelease) {
    SynthRecipe recipe;
    recipe.voices.push_back(OneNote(SynthWave::Sine, 0.0, 0.4, 0.1));
    // This voice starts later and ends last, at 0.2 + 0.3 + 0.1 = 0.6 s against 0.5 s for the
    // first, so it sets the length.
    recipe.voices.push_back(OneNote(SynthWave::Square, 0.2, 0.3, 0.1));
    const SynthPcm pcm = Synth::Render(recipe);
    EXPECT_EQ(pcm.Frames(), 26460u);  // 0.6 s
    EXPECT_EQ(pcm.samples.size(), 2 * pcm.Frames());
    EXPECT_GT(Peak(pcm, 0, 0, pcm.Frames()), 10000);
    EXPECT_LT(Peak(pcm, 0, pcm.Frames() - 10, pcm.Frames()), 100);  // faded out
}

TEST(Synth, SustainLevelAndGainScaleTheWave) {
    SynthRecipe recipe;
    SynthVoice voice = OneNote(SynthWave::Square, 0.0, 0.5, 0.0);
    voice.envelope = {0.0f, 0.0f, 0.5f, 0.0f};
    voice.gain = 0.8f;
    recipe.voices.push_back(voice);
    recipe.volume = 0.5f;
    const SynthPcm pcm = Synth::Render(recipe);
    // The window lies well inside the 0.5 s note and spans about ten periods of 440 Hz. The
    // product is about 6553.
    EXPECT_NEAR(Peak(pcm, 0, 1000, 2000), 0.5 * 0.8 * 0.5 * 32767, 2);
}

TEST(Synth, PanSendsAVoiceToOneSide) {
    SynthRecipe recipe;
    SynthVoice voice = OneNote(SynthWave::Triangle, 0.0, 0.2, 0.05);
    voice.pan = 1.0f;
    recipe.voices.push_back(voice);
    const SynthPcm pcm = Synth::Render(recipe);
    EXPECT_EQ(Peak(pcm, 0, 0, pcm.Frames()), 0);
    EXPECT_GT(Peak(pcm, 1, 0, pcm.Frames()), 20000);
}

TEST(Synth, LoopIsExactlyItsLengthAndWrapsTheTail) {
    SynthRecipe recipe;
    recipe.loopSeconds = 1.0;
    // The note runs from 0.9 s to 1.2 s, so 0.2 s, or 8820 frames, passes the loop's end and must
    // sound at its start. The silent stretch checked below ends before the note begins at frame
    // 39690.
    recipe.voices.push_back(OneNote(SynthWave::Sine, 0.9, 0.3, 0.0));
    const SynthPcm pcm = Synth::Render(recipe);
    EXPECT_EQ(pcm.Frames(), 44100u);
    EXPECT_GT(Peak(pcm, 0, 100, 8000), 20000);  // the note's last 0.2 s
    EXPECT_EQ(Peak(pcm, 0, 9000, 39000), 0);
}

TEST(Synth, SameRecipeRendersTheSameBytes) {
    SynthRecipe recipe;
    SynthVoice noise = OneNote(SynthWave::Noise, 0.0, 0.3, 0.1);
    noise.cutoff = 3000.0f;
    recipe.voices.push_back(noise);
    recipe.voices.push_back(OneNote(SynthWave::Noise, 0.1, 0.2, 0.1));
    SynthVoice saw = OneNote(SynthWave::Saw, 0.0, 0.3, 0.1);
    saw.slide = -12.0f;
    recipe.voices.push_back(saw);
    const SynthPcm first = Synth::Render(recipe);
    // Guards the comparison below, which two silent renders would also pass.
    EXPECT_GT(Peak(first, 0, 0, first.Frames()), 1000);
    EXPECT_EQ(first.samples, Synth::Render(recipe).samples);
}

TEST(Synth, EmptyRecipeRendersNothing) {
    EXPECT_EQ(Synth::Render(SynthRecipe{}).Frames(), 0u);
    SynthRecipe emptyLoop;
    // A loop takes its length from loopSeconds even without voices: 0.5 * 44100 = 22050 silent
    // frames.
    emptyLoop.loopSeconds = 0.5;
    const SynthPcm pcm = Synth::Render(emptyLoop);
    EXPECT_EQ(pcm.Frames(), 22050u);
    EXPECT_TRUE(
        std::all_of(pcm.samples.begin(), pcm.samples.end(), [](int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace dravel::platform
