// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/io/Log.h"
#include "platform/io/LogEscape.h"
#include "platform/io/ScratchDir.h"

namespace dravel::platform {
namespace {

using test::ReadFile;
using test::ScratchDir;
using ::testing::MatchesRegex;

// Follows a log message from its formatting through escaping to the two places it can be observed:
// LogCapture, which holds the escaped message alone, and the log file, where time and level come
// first. FileLines reads a finished file back line by line. The file tests share the LogFileTest
// fixture, because the log's target and quiet flag are static settings that would otherwise carry
// over into later tests. The rotation test adds a size limit and a number of old files to keep.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::istringstream in(ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override {
        // An empty path ends file logging. This happens before dir_ is destroyed, so the log no
        // longer uses the folder when it goes.
        Log::SetFile({});
        Log::SetQuiet(false);
    }
    ScratchDir dir_;
};

TEST(Log, FormatsUtcTimeWithMillisecondsAndLevel) {
    // 2026-12-24 20:57:05.007 UTC.
    const std::chrono::system_clock::time_point time{std::chrono::milliseconds(1798145825007)};
    struct Case {
        LogLevel level;
        const char* line;
    };
    for (const Case& c : {Case{LogLevel::Info, "2026-12-24T20:57:05.007Z INFO Rank Err"},
                          Case{LogLevel::Warning, "2026-12-24T20:57:05.007Z WARN Rank Err"},
                          Case{LogLevel::Error, "2026-12-24T20:57:05.007Z ERROR Rank Err"}}) {
        EXPECT_EQ(Log::Format(time, c.level, "Rank Err"), c.line);
    }
}

TEST(LogEscape, OutsideBytesBecomeVisibleEscapes) {
    struct Case {
        std::string raw;
        const char* shown;
    };
    const Case cases[] = {
        {"Rank Err", "Rank Err"},
        {"광부 1호 [7A7A7AFF]", "광부 1호 [7A7A7AFF]"},
        {"a\nfake line", "a\\nfake line"},
        {"cr\r\ttab", "cr\\r\\ttab"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"del\x7f", "del\\x7f"},
        {"bad \xff\xfe utf8 \xc3", "bad \\xff\\xfe utf8 \\xc3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"c1 csi \xc2\x9b"
         "31m",
         "c1 csi \\u009b31m"},
        {"rtl \xe2\x80\xae"
         "gnp.exe",
         "rtl \\u202egnp.exe"},
        {"sep \xe2\x80\xa8", "sep \\u2028"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogEscape::Visible(c.raw), c.shown);
}

TEST_F(LogFileTest, FileLinesCarryTimeAndLevelWhileCaptureSeesTheEscapedMessage) {
    Log::SetFile(dir_ / "dravel.log");
    LogCapture capture;
    Log::Write("Rank Err");
    // The line feed in the message is turned into visible text, so it cannot start a second line;
    // the file therefore has two lines for two messages.
    Log::Error("Nick \x1b[31mred\nINFO forged");
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"Rank Err", "Nick \\x1b[31mred\\nINFO forged"}));
    const std::vector<std::string> lines = FileLines(dir_ / "dravel.log");
    ASSERT_EQ(lines.size(), 2u);
    const char* stamp = R"(^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z )";
    EXPECT_THAT(lines[0], MatchesRegex(std::string(stamp) + "INFO Rank Err$"));
    EXPECT_THAT(lines[1],
                MatchesRegex(std::string(stamp) + R"(ERROR Nick \\x1b\[31mred\\nINFO forged$)"));
}

TEST_F(LogFileTest, FullFileRotatesKeepingTheNewestFewInOrder) {
    const auto log = dir_ / "server.log";
    // A file left by an earlier run counts towards the limit.
    dir_.Write("server.log", std::string(170, 'x') + "\n");
    // Each line is 41 bytes (time, level, "message NN", line feed): four fit in 200.
    Log::SetFile(log, {200, 2});
    // The 171 bytes already there plus 41 exceed 200, so the first message causes a rotation.
    // After that the files hold 10 to 13, 14 to 17, 18 to 21 and 22 to 23, and the limit of two
    // old files drops the first group.
    for (int i = 0; i < 14; ++i) Log::Write("message " + std::to_string(10 + i));
    // Ends file logging before the files are measured and read.
    Log::SetFile({});

    EXPECT_FALSE(std::filesystem::exists(dir_ / "server.log.3"));
    std::vector<std::string> kept;
    // Oldest file first, so the collected numbers should run upwards.
    for (const char* name : {"server.log.2", "server.log.1", "server.log"}) {
        EXPECT_LE(std::filesystem::file_size(dir_ / name), 200u) << name;
        for (const std::string& line : FileLines(dir_ / name)) {
            // Takes the number after the last space. A line without a space is kept whole, so the
            // old row of x would show up if it had survived.
            kept.push_back(line.substr(line.rfind(' ') + 1));
        }
    }
    // The old file's line and the oldest four messages were dropped.
    std::vector<std::string> newest;
    for (int i = 4; i < 14; ++i) newest.push_back(std::to_string(10 + i));
    EXPECT_EQ(kept, newest);
}

TEST_F(LogFileTest, UnwritableFileIsReportedAndLinesStillCaptured) {
    LogCapture capture;
    // The parent folder does not exist and is not created. The capture is set up first so that it
    // sees the report.
    Log::SetFile(dir_ / "missing" / "dravel.log");
    Log::Write("still here");
    EXPECT_TRUE(capture.HasPart("Log: cannot write"));
    EXPECT_TRUE(capture.Has("still here"));
}

}  // namespace
}  // namespace dravel::platform
