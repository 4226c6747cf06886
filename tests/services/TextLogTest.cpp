// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <fstream>

#include "platform/io/Log.h"
#include "services/ServerFixture.h"
#include "services/TextLog.h"

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<TextLog::Record>;
using testing::TempDir;

// Damages write logs on disk at known offsets and checks what a newly opened TextLog recovers from
// them. LogOfThree writes and closes a log, Overwrite and Garble change bytes of the closed file,
// and the next Open shows its records through Recovered while a LogCapture holds the lines it
// logs. The offsets rest on a 32-byte start and on records made of a 4-byte length, a 4-byte
// checksum, a 2-byte name length, the name and the document, so a change to that layout must
// change them too.
constexpr size_t kSmall = 64 * 1024;

// A log holding "one", "two" and "three" of "TXT/a.txt", the last two added together.
fs::path LogOfThree(const TempDir& dir) {
    const fs::path path = dir.Path() / "write.log";
    std::unique_ptr<TextLog> log = TextLog::Open(path, kSmall);
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns the path.
    EXPECT_TRUE(log && log->Restart());
    EXPECT_TRUE(log->Add({{"TXT/a.txt", "one"}}));
    EXPECT_TRUE(log->Add({{"TXT/a.txt", "two"}, {"TXT/b.txt", "three"}}));
    EXPECT_TRUE(log->Sync());
    // The log is closed as this function returns, which leaves the path free for the test's own
    // Open.
    return path;
}

void Overwrite(const fs::path& path, size_t at, std::string_view bytes) {
    // Opened for reading as well, because opening for output alone would empty the file and lose
    // the bytes around the changed ones.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Flips the bits that `mask` sets, from byte `at` on: unlike an overwrite, it
// changes a byte whatever it held (the checksum depends on the random epoch).
void Garble(const fs::path& path, size_t at, std::string_view mask) {
    std::string bytes = testing::ReadFile(path).substr(at, mask.size());
    // A document byte 't' (0x74) under the mask 'X' (0x58) becomes 0x2c.
    for (size_t i = 0; i < mask.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ mask[i]);
    Overwrite(path, at, bytes);
}

TEST(TextLog, RecordsAreReadBackInOrderFromAFileThatKeepsItsSize) {
    TempDir dir;
    const fs::path path = LogOfThree(dir);
    EXPECT_EQ(fs::file_size(path), kSmall);
    // Captured only from here on, so the lines checked below come from the reopening and not from
    // writing the log.
    platform::LogCapture lines;
    const std::unique_ptr<TextLog> log = TextLog::Open(path, kSmall);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Recovered(),
              (Records{{"TXT/a.txt", "one"}, {"TXT/a.txt", "two"}, {"TXT/b.txt", "three"}}));
    EXPECT_TRUE(lines.Lines().empty());
}

TEST(TextLog, ATornTailIsDroppedWithALogLineAndTheRecordsBeforeItKept) {
    struct Tear {
        const char* what;
        size_t at;
        std::string bytes;
        size_t kept;
    };
    // The third record starts at byte 32 + 22 + 22 = 76 (length, checksum, name length,
    // name, document); the end mark behind it at 100.
    const std::vector<Tear> tears{
        {"a document byte", 76 + 8 + 2 + 9, "X", 2},
        {"the checksum", 80, "X", 2},
        {"a length past the end", 76, std::string("\xff\xff\xff\x7f", 4), 2},
        {"a name longer than the record", 84, "\xff\xff", 2},
        {"the end mark", 100, "garbage", 3},
    };
    for (const Tear& tear : tears) {
        TempDir dir;
        const fs::path path = LogOfThree(dir);
        Garble(path, tear.at, tear.bytes);
        platform::LogCapture lines;
        const std::unique_ptr<TextLog> log = TextLog::Open(path, kSmall);
        ASSERT_TRUE(log) << tear.what;
        EXPECT_EQ(log->Recovered().size(), tear.kept) << tear.what;
        EXPECT_EQ(log->Recovered().front(), (TextLog::Record{"TXT/a.txt", "one"})) << tear.what;
        // With two records kept the reader stopped at the third, at byte 76; with all three kept
        // it stopped at the end mark, at byte 100.
        EXPECT_TRUE(lines.HasPart("ignored a torn record at byte " +
                                  std::to_string(tear.kept == 2 ? 76 : 100)))
            << tear.what;
    }
}

TEST(TextLog, ARestartedLogNeverReadsTheRecordsOfItsEarlierEpoch) {
    TempDir dir;
    const fs::path path = LogOfThree(dir);
    const std::string firstLength = testing::ReadFile(path).substr(32, 4);
    for (const bool endMarkLost : {false, true}) {
        {
            // The inner scope closes this log before the file is changed and opened again, since a
            // second Open fails while a log is held.
            const std::unique_ptr<TextLog> log = TextLog::Open(path, kSmall);
            ASSERT_TRUE(log && log->Restart());
            // Shorter than the old first record: old bytes follow its end mark.
            if (!endMarkLost) {
                // This record takes 4 + 4 + 2 + 9 + 1 = 20 bytes and ends at byte 52, two bytes
                // before the 22-byte record it replaces ended.
                ASSERT_TRUE(log->Add({{"TXT/a.txt", "4"}}) && log->Sync());
            }
        }
        // The old first record whole again behind the new start.
        if (endMarkLost) Overwrite(path, 32, firstLength);
        platform::LogCapture lines;
        const std::unique_ptr<TextLog> log = TextLog::Open(path, kSmall);
        ASSERT_TRUE(log);
        const Records expected = endMarkLost ? Records{} : Records{{"TXT/a.txt", "4"}};
        EXPECT_EQ(log->Recovered(), expected);
        EXPECT_EQ(lines.HasPart("ignored a torn record at byte 32"), endMarkLost);
    }
}

TEST(TextLog, AFullLogGrowsWhenRestartedForALargerGroup) {
    TempDir dir;
    const std::unique_ptr<TextLog> log = TextLog::Open(dir.Path() / "write.log", 4096);
    ASSERT_TRUE(log && log->Restart());
    // SizeOf has to cover the name and the record's fields as well as the 10,000 document bytes,
    // so a file of 4096 bytes cannot take it.
    const Records large{{"TXT/a.txt", std::string(10'000, 'x')}};
    EXPECT_FALSE(log->Fits(large));
    EXPECT_FALSE(log->Add(large));
    ASSERT_TRUE(log->Restart(TextLog::SizeOf(large)));
    EXPECT_TRUE(log->Add(large));
    EXPECT_GE(fs::file_size(dir.Path() / "write.log"), 10'000u);
}

TEST(TextLog, OneServerHoldsALogAtATimeAndAnUnreadableStartBeginsANewLog) {
    TempDir dir;
    const fs::path path = LogOfThree(dir);
    {
        const std::unique_ptr<TextLog> held = TextLog::Open(path, kSmall);
        platform::LogCapture lines;
        EXPECT_FALSE(TextLog::Open(path, kSmall));
        EXPECT_TRUE(lines.HasPart("another server uses the write log"));
    }
    // Byte 3 lies in the 32-byte start; the records behind it are untouched and are still not
    // recovered.
    Overwrite(path, 3, "X");
    platform::LogCapture lines;
    const std::unique_ptr<TextLog> log = TextLog::Open(path, kSmall);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->Recovered().empty());
    EXPECT_TRUE(lines.HasPart("has no readable start; it is started anew"));
}

}  // namespace
}  // namespace dravel::services
