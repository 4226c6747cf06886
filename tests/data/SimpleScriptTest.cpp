// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <chrono>
#include <cmath>

#include "ProfileFixture.h"
#include "data/SimpleScript.h"
#include "platform/io/Log.h"

namespace dravel::data::testing {
namespace {

using SimpleScriptTest = ProfileTest;

// Exercises the static helpers of SimpleScript inside a running engine: range strings, rounding,
// chance, stored action times, text checks, the device id and objects made from templates. The
// tests pin down what the helpers depend on by scripting random draws, replacing the wall clock or
// writing preferences, then check return values and captured log lines. Scripted draws must be
// queued before the call that uses them. The fixture gives each test its own engine and preference
// folder, so nothing carries over.
TEST_F(SimpleScriptTest, RangeStringsReadFixedValuesWithoutDrawing) {
    // Blanks around the text and around ~ are ignored, an empty text reads as 0, and a range with
    // equal ends gives that end.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {{"0", 0.0f},   {"", 0.0f},        {" 0 ", 0.0f},    {"3", 3.0f},
                 {"1.5", 1.5f}, {"1.5~1.5", 1.5f}, {" 2 ~ 2 ", 2.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SimpleScript::RangeConvertToFloat(c.text), c.expected) << c.text;
    }
}

TEST_F(SimpleScriptTest, RangeDrawIsRoundedToOneDecimalHalvesToEven) {
    // 3.25 and 3.75 are exact in binary, so they are true ties: 3.25 goes down to 3.2 and 3.75
    // goes up to 3.8, the neighbour with the even last digit in both cases.
    engine.GetRandom().Script(3.25);
    EXPECT_FLOAT_EQ(SimpleScript::RangeConvertToFloat("2~5"), 3.2f);
    engine.GetRandom().Script(3.75);
    EXPECT_FLOAT_EQ(SimpleScript::RangeConvertToFloat("2~5~9"), 3.8f);
    // These draws are not scripted, so just the bounds can be checked; both ends, 2 and 5, are
    // allowed results.
    for (int i = 0; i < 200; ++i) {
        const int v = SimpleScript::RangeConvertToInt("2~5");
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST_F(SimpleScriptTest, UnreadableRangePieceCountsAsZeroAndIsLogged) {
    platform::LogCapture log;
    // The empty piece after ~ counts as 0, which still leaves a range to draw from. The scripted
    // 0.0 fixes the result.
    engine.GetRandom().Script(0.0);
    EXPECT_FLOAT_EQ(SimpleScript::RangeConvertToFloat("2~"), 0.0f);
    EXPECT_TRUE(log.HasPart("2~"));
    EXPECT_FLOAT_EQ(SimpleScript::RangeConvertToFloat("abc"), 0.0f);
    // Numbers that no 32-bit count can hold are refused the same way.
    for (const char* text : {"NaN", "Infinity", "1e10", "-1e10", "2147483647"}) {
        // Cleared for each text so that an earlier message cannot satisfy the check. 2147483647 is
        // on the list because the nearest float is 2147483648, one more than a 32-bit integer can
        // hold.
        log.Clear();
        EXPECT_EQ(SimpleScript::RangeConvertToInt(text), 0) << text;
        EXPECT_TRUE(log.HasPart("Failed To Convert range string")) << text;
    }
}

TEST_F(SimpleScriptTest, RoundingHalvesToEven) {
    EXPECT_EQ(SimpleScript::ConvertInt(0.5f), 0);
    EXPECT_EQ(SimpleScript::ConvertInt(1.5f), 2);
    EXPECT_EQ(SimpleScript::ConvertInt(2.5f), 2);
    EXPECT_EQ(SimpleScript::ConvertInt(-2.5f), -2);
    // Needs a double: at this size neighbouring floats are a whole 1 apart, so the half would be
    // lost before any rounding.
    EXPECT_EQ(SimpleScript::ConvertLong(13200000.5), 13200000);
}

TEST_F(SimpleScriptTest, ProbabilityBoundsAreCertain) {
    // Repeated because a single lucky draw could hide a bound that is merely very likely.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(SimpleScript::CheckProbability(0));
        EXPECT_FALSE(SimpleScript::CheckProbability(-5));
        EXPECT_TRUE(SimpleScript::CheckProbability(100));
        EXPECT_TRUE(SimpleScript::CheckProbability(250));
    }
    // With 2000 tries at 30% the standard deviation of the hit rate is about 0.01, so the
    // tolerance of 0.05 leaves roughly five deviations before chance alone fails the test.
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += SimpleScript::CheckProbability(30) ? 1 : 0;
    EXPECT_NEAR(hits / 2000.0, 0.3, 0.05);
}

TEST_F(SimpleScriptTest, ActionTimeCountsWholeMinutesLeft) {
    using namespace std::chrono;
    system_clock::time_point now = system_clock::time_point(seconds(1767225600));
    engine.GetClock().SetWallClock([&] { return now; });
    // An age of 179 seconds is 2 whole minutes, and 5 - 2 = 3. At 62 minutes the result stays 0,
    // which would become 3 if only the minutes within the hour counted. A stamp 3 minutes in the
    // future also gives 0, not 8.
    struct Case {
        seconds age;
        int expected;
    } cases[] = {{seconds(179), 3}, {minutes(5), 0}, {minutes(62), 0}, {-minutes(3), 0}};
    for (const Case& c : cases) {
        engine.Prefs().SetString("Ad", SimpleScript::FormatLocalTime(now - c.age));
        EXPECT_EQ(SimpleScript::CheckActionTime("Ad", 5), c.expected) << c.age.count();
    }
    SimpleScript::SaveActionTime("Ad");
    // The clock has not moved since the stamp was saved, so the full five minutes are left.
    EXPECT_EQ(SimpleScript::CheckActionTime("Ad", 5), 5);
    SimpleScript::ResetActionTime("Ad");
    EXPECT_EQ(SimpleScript::CheckActionTime("Ad", 5), 0);
    EXPECT_EQ(SimpleScript::CheckActionTime("NoStamp", 5), 0);
    engine.Prefs().SetString("Ad", "not a date");
    EXPECT_EQ(SimpleScript::CheckActionTime("Ad", 5), 0);
}

TEST_F(SimpleScriptTest, TextHelpers) {
    EXPECT_EQ(SimpleScript::EncodingToUTF8(""), "");
    // Plain letters are escaped too, one %XX for each UTF-8 byte, so a Hangul syllable becomes
    // three escapes.
    EXPECT_EQ(SimpleScript::EncodingToUTF8("abc"), "%61%62%63");
    EXPECT_EQ(SimpleScript::EncodingToUTF8("가"), "%EA%B0%80");
    EXPECT_TRUE(SimpleScript::CheckWebVertionString("Miner 42 광부"));
    for (const char* bad : {"it's", "a\\b", "[x]", "a@b", "(x)", "a|b", "\"q\"", "{x}"}) {
        EXPECT_FALSE(SimpleScript::CheckWebVertionString(bad)) << bad;
    }
    EXPECT_TRUE(SimpleScript::FindString("Pickaxe_04", "_04"));
    EXPECT_FALSE(SimpleScript::FindString("Pickaxe_04", "05"));
}

TEST_F(SimpleScriptTest, UniqueIdKeepsTheStoredOneButLogsACandidate) {
    // The stored id starts with Korean while the fixture's language is English, so the returned id
    // and the logged candidate cannot be mistaken for each other.
    engine.Prefs().SetString("ID", "Korean-Adroid-1-2-3");
    platform::LogCapture log;
    EXPECT_EQ(SimpleScript::GetUniqueID(), "Korean-Adroid-1-2-3");
    EXPECT_TRUE(log.HasPart("Generated Unique ID: English-Adroid-"));
}

TEST_F(SimpleScriptTest, MakeObjectWithParentResetsTheLocalTransformOrLogsAMissingTemplate) {
    // The template sets a position and scale of its own, and the parent stands away from the
    // origin. Without that, a missing reset or a mix-up of local and world position would go
    // unnoticed.
    engine.GetTemplates().Register("UI/Box", [](platform::GameObject& root) {
        root.GetTransform().SetLocalPosition({5, 5, 5});
        root.GetTransform().SetLocalScale({2, 2, 2});
    });
    platform::GameObject& parent = engine.GetWorld().CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    platform::GameObject* box = SimpleScript::MakeObjectWithParent("UI/Box", &parent);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Parent(), &parent);
    EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(box->GetTransform().LocalScale(), glm::vec3(1.0f));
    platform::GameObject* placed = SimpleScript::MakeObjectWithParent("UI/Box", glm::vec3(1, 2, 3));
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(1, 2, 3));

    platform::LogCapture log;
    EXPECT_EQ(SimpleScript::MakeObjectWithParent("UI/Nothing", &parent), nullptr);
    EXPECT_TRUE(log.Has("UI/Nothing오브젝트를 생성할수 없습니다."));
}

}  // namespace
}  // namespace dravel::data::testing
