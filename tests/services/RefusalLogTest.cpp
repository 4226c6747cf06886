// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/io/Log.h"
#include "services/RefusalLog.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using namespace std::chrono_literals;

// Drives the log with a hand-moved clock to check how repeats are held back. The first note of
// each kind is written at once, and later ones within the minute are only counted, separately for
// each kind. Four repeats at the start and one at 59 s make the 5 that is reported when the note
// at 60 s opens a new minute.
TEST(RefusalLog, EachKindIsLoggedOnceAMinuteWithACountOfTheRest) {
    testing::TestClock clock(std::chrono::system_clock::time_point(1'000'000s));
    RefusalLog refusals(clock.AsWallClock());
    platform::LogCapture log;
    for (int i = 0; i < 5; ++i) refusals.Note("a range");
    refusals.Note("a multipart body");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Stand-in services: refused a range",
                                        "Stand-in services: refused a multipart body"}));

    log.Clear();
    clock.Advance(59s);
    refusals.Note("a range");
    EXPECT_TRUE(log.Lines().empty());
    clock.Advance(1s);
    refusals.Note("a range");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Stand-in services: refused a range 5 more times within a minute",
                               "Stand-in services: refused a range"}));

    log.Clear();
    // This repeat falls in the minute just opened, so only Flush reports it; the second Flush
    // finds no count left and writes nothing.
    refusals.Note("a range");
    refusals.Flush();
    refusals.Flush();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Stand-in services: refused a range 1 more times within a minute"}));
}

}  // namespace
}  // namespace dravel::services
