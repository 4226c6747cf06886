// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/audio/SoundBank.h"
#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Checks the game's own recipe file as rendered sound and the way the bank answers lookups. The
// first tests share one bank and the log lines caught while it loaded. The bank renders on a
// thread of its own, so Find may be asked for a sound that is not ready yet and must still return
// the finished one. The later tests build their own banks to cover that case, early destruction
// and unknown ids.
class GameSounds : public ::testing::Test {
  protected:
    // Rendering every sound takes a moment: once for the suite.
    static void SetUpTestSuite() {
        LogCapture log;
        bank_.emplace(SynthRecipeBook::Load(SynthRecipeBook::DefaultPath()));
        loadLog_ = log.Lines();
    }
    // Ends the shared bank with the suite and does not leave it to static destruction.
    static void TearDownTestSuite() { bank_.reset(); }

    static inline std::optional<SoundBank> bank_;
    // The log capture lives only during set-up, so its lines are copied here for the test that
    // checks them.
    static inline std::vector<std::string> loadLog_;
};

TEST_F(GameSounds, RecipeFileReadsWithoutAComplaint) {
    EXPECT_EQ(loadLog_, std::vector<std::string>{});
}

TEST_F(GameSounds, EverySoundTheGamePlaysIsAudibleUnclippedAndOfASensibleLength) {
    const struct {
        const char* id;
        double minSeconds;
        double maxSeconds;
    } sounds[] = {
        {"Mining_01", 0.05, 0.4},    {"Mining_03", 0.05, 0.4},   {"Open_UI_01", 0.1, 0.5},
        {"Alert_01", 0.1, 0.6},      {"Fail_01", 0.4, 2.0},      {"Level_Up_01", 0.4, 2.0},
        {"GetCoin", 0.2, 0.8},       {"Use_Potal_01", 0.4, 1.5}, {"Equip_Item_01", 0.2, 0.8},
        {"Snare_Roll_01", 2.8, 3.3}, {"Tada_01", 0.8, 2.5},      {"BGM", 20.0, 60.0},
    };
    for (const auto& s : sounds) {
        const SynthPcm* pcm = bank_->Find(s.id);
        ASSERT_NE(pcm, nullptr) << s.id;
        const double seconds = static_cast<double>(pcm->Frames()) / Synth::kSampleRate;
        EXPECT_GE(seconds, s.minSeconds) << s.id;
        EXPECT_LE(seconds, s.maxSeconds) << s.id;
        int peak = 0;
        // The sample is widened to int first, so the lowest value, -32768, gives 32768 and fails
        // the clipping check.
        for (const int16_t sample : pcm->samples) peak = std::max(peak, std::abs(int{sample}));
        EXPECT_GT(peak, 3000) << s.id;
        EXPECT_LT(peak, 32767) << s.id << " clips";
    }
    // Ties the table to the recipe file: a recipe added there needs a row here too.
    EXPECT_EQ(bank_->Size(), std::size(sounds));
}

TEST(SoundBank, ASoundAskedForBeforeItsTurnIsTheRenderingOfItsRecipe) {
    const SynthRecipeBook book = SynthRecipeBook::Load(SynthRecipeBook::DefaultPath());
    {
        // Gone while its thread is still rendering.
        const SoundBank dropped(book);
    }
    const SoundBank bank(book);
    // The last in the bank's own order first: its thread has not reached it yet.
    for (auto sound = book.Recipes().rbegin(); sound != book.Recipes().rend(); ++sound) {
        const SynthPcm* pcm = bank.Find(sound->first);
        ASSERT_NE(pcm, nullptr) << sound->first;
        // Comparing sample by sample works only if Synth::Render gives the same output each time
        // for the same recipe, noise included.
        EXPECT_EQ(pcm->samples, Synth::Render(sound->second).samples) << sound->first;
    }
}

TEST(SoundBank, UnknownIdGivesNothingAndIsLoggedOnce) {
    const SoundBank bank(SynthRecipeBook::Parse("[[Beep.voice]]\nnotes = \"A4\"\n", "test"));
    LogCapture log;
    EXPECT_NE(bank.Find("Beep"), nullptr);
    // Three misses for Boop leave one line, yet Bleep still gets its own: the limit applies per
    // id, not to the bank as a whole.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bank.Find("Boop"), nullptr);
    EXPECT_EQ(bank.Find("Bleep"), nullptr);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Sound not found: Boop", "Sound not found: Bleep"}));
}

}  // namespace
}  // namespace dravel::platform
