// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "platform/io/Log.h"
#include "platform/audio/SynthRecipeBook.h"

namespace dravel::platform {
namespace {

// Tests how TOML text becomes sound recipes with notes timed in seconds. Parse takes the text and
// a name used in messages, Load takes a file path, and Find returns null for a recipe that is not
// in the book. Faults are logged rather than thrown: a bad recipe is left out alone, while
// unreadable text or a missing file leaves the whole book empty. The tests read both the book and
// the captured log.
TEST(SynthRecipeBook, StepsAreBeatsOfTheTempoAndHoldsLengthenNotes) {
    const SynthRecipeBook book = SynthRecipeBook::Parse(R"(
[Tune]
bpm = 120
volume = 0.5
[[Tune.voice]]
wave = "square"
notes = "C4 ~ - | E4"
release = 0.25
[[Tune.voice]]
wave = "noise"
notes = "x -"
repeat = 2
step = 0.5
pitch = "A2"
)",
                                                        "test");
    const SynthRecipe* tune = book.Find("Tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_FLOAT_EQ(tune->volume, 0.5f);
    ASSERT_EQ(tune->voices.size(), 2u);
    const SynthVoice& melody = tune->voices[0];
    EXPECT_EQ(melody.wave, SynthWave::Square);
    EXPECT_FLOAT_EQ(melody.envelope.release, 0.25f);
    ASSERT_EQ(melody.notes.size(), 2u);
    // At 120 beats a minute a step of one beat lasts 0.5 s. C4 is held one step further by the
    // tilde, so it lasts 1.0 s. The dash is a silent step and the bar takes no time, so E4 starts
    // after three steps, at 1.5 s.
    EXPECT_DOUBLE_EQ(melody.notes[0].start, 0.0);
    EXPECT_DOUBLE_EQ(melody.notes[0].length, 1.0);
    EXPECT_NEAR(melody.notes[0].frequency, 261.63, 0.01);
    EXPECT_DOUBLE_EQ(melody.notes[1].start, 1.5);
    const SynthVoice& beat = tune->voices[1];
    ASSERT_EQ(beat.notes.size(), 2u);
    // Half a beat is 0.25 s, so the two-step pattern lasts 0.5 s and its repeat starts there. The
    // x takes its frequency from the voice's pitch, A2, which is 110 Hz.
    EXPECT_DOUBLE_EQ(beat.notes[1].start, 0.5);
    EXPECT_DOUBLE_EQ(beat.notes[1].length, 0.25);
    EXPECT_DOUBLE_EQ(beat.notes[1].frequency, 110.0);
    EXPECT_FALSE(tune->loopSeconds.has_value());
}

TEST(SynthRecipeBook, LoopLengthIsItsBeats) {
    const SynthRecipeBook book = SynthRecipeBook::Parse(
        "[Music]\nbpm = 90\nloop = true\nbeats = 12\n[[Music.voice]]\nnotes = \"C4 D4\"\n", "test");
    ASSERT_NE(book.Find("Music"), nullptr);
    // Twelve beats at 90 a minute last 12 * 60 / 90 = 8 s, however few notes are written. The
    // fallback of 0 makes a missing loop fail the comparison.
    EXPECT_DOUBLE_EQ(book.Find("Music")->loopSeconds.value_or(0.0), 8.0);
}

TEST(SynthRecipeBook, FaultyRecipeIsLoggedAndLeftOutWhileOthersStay) {
    const struct {
        const char* body;
        const char* line;
    } cases[] = {
        {"[[Bad.voice]]\nwave = \"organ\"\nnotes = \"C4\"", "Sound recipe Bad: unknown wave organ"},
        {"[[Bad.voice]]\nnotes = \"C4 Q7\"", "Sound recipe Bad: bad note Q7"},
        {"[[Bad.voice]]\nnotes = \"- - ~\"", "Sound recipe Bad: a voice without notes"},
        {"[Bad]\nloop = true\n[[Bad.voice]]\nnotes = \"C4\"",
         "Sound recipe Bad: a loop needs beats"},
        {"[Bad]\nvolume = 1.5\n[[Bad.voice]]\nnotes = \"C4\"",
         "Sound recipe Bad: volume must be a number from 0 to 1"},
        {"[[Bad.voice]]\nsustain = \"high\"\nnotes = \"C4\"",
         "Sound recipe Bad: sustain must be a number from 0 to 1"},
        {"[Bad]\nvolume = 0.5", "Sound recipe Bad: no voice"},
        {"Bad = 3", "Sound recipe Bad: not a table"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The good recipe opens with its own table header, so it still parses after any of the
        // bodies, even the bare "Bad = 3".
        const std::string text = std::string(c.body) + "\n[[Good.voice]]\nnotes = \"A4\"\n";
        const SynthRecipeBook book = SynthRecipeBook::Parse(text, "test");
        EXPECT_EQ(book.Find("Bad"), nullptr) << c.body;
        EXPECT_NE(book.Find("Good"), nullptr) << c.body;
        // Compares the whole log, so each fault must give exactly one line and the good recipe
        // none.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.body;
    }
}

TEST(SynthRecipeBook, UnknownKeyIsLoggedButTheRecipeIsKept) {
    LogCapture log;
    const SynthRecipeBook book =
        SynthRecipeBook::Parse("[Beep]\n[[Beep.voice]]\nnotes = \"A4\"\natack = 0.1\n", "test");
    // A misspelt key costs only its setting, unlike an unknown wave, which drops the recipe.
    EXPECT_NE(book.Find("Beep"), nullptr);
    EXPECT_TRUE(log.Has("Sound recipe Beep: unknown key atack"));
}

TEST(SynthRecipeBook, UnreadableTextOrMissingFileGivesAnEmptyBook) {
    LogCapture log;
    EXPECT_TRUE(SynthRecipeBook::Parse("[Beep\nnotes = ", "broken.toml").Recipes().empty());
    // The message carries the name given to Parse and the line number, so a fault can be found in
    // the file.
    EXPECT_TRUE(log.HasPart("Sound recipes unreadable: broken.toml:1: "));
    EXPECT_TRUE(SynthRecipeBook::Load("/nonexistent/Sounds.toml").Recipes().empty());
    EXPECT_TRUE(log.Has("Sound recipes missing: /nonexistent/Sounds.toml"));
}

}  // namespace
}  // namespace dravel::platform
