// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/ScratchDir.h"

namespace dravel::platform {
namespace {

using test::ReadFile;
using test::ScratchDir;

// Checks the preference store against real files in scratch folders. A typical test writes through
// one store and then builds a second on the same folder, so the comparison is with what reached
// the disk and not with values in memory. Failures are produced for real: the folder is renamed
// away, damaged content is planted, and forked child processes write at the same time or are
// killed in the middle of a write. Log captures confirm what gets reported, and the folder
// listing, which comes in no particular order, shows what was left behind or set aside.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files.push_back(entry.path());
    return files;
}

TEST(PreferenceStore, EntriesSurviveReopeningWithTheirTypes) {
    const ScratchDir dir;
    // The zero byte is added as a separate string, because a literal converted from a character
    // pointer would end at it.
    const std::string awkward = std::string("quote \" backslash \\ newline\n tab\t 가나다 ") +
                                std::string(1, '\0') + " end";
    {
        PreferenceStore store(dir.Path());
        store.SetString("UserData", awkward);
        store.SetString("Empty", "");
        store.SetInt("Review", 10);
        // The two extremes catch any detour through a double, which cannot hold
        // 9223372036854775807 exactly.
        store.SetInt("Low", std::numeric_limits<std::int64_t>::min());
        store.SetInt("High", std::numeric_limits<std::int64_t>::max());
        store.SetString("Gone", "x");
        store.DeleteKey("Gone");
        // A second write to the same key has to replace the first, so 11 is expected after
        // reopening.
        store.SetInt("Review", 11);
    }
    const PreferenceStore store(dir.Path());
    EXPECT_EQ(store.GetString("UserData"), awkward);
    EXPECT_TRUE(store.HasKey("Empty"));
    // An empty text is a stored value, so the fallback must not be used.
    EXPECT_EQ(store.GetString("Empty", "fallback"), "");
    EXPECT_EQ(store.GetInt("Review"), 11);
    EXPECT_EQ(store.GetInt("Low"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store.GetInt("High"), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(store.HasKey("Gone"));
    // A key of the other type reads as absent.
    EXPECT_EQ(store.GetInt("UserData", -1), -1);
    EXPECT_EQ(store.GetString("Review", "none"), "none");
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
}

TEST(PreferenceStore, AFailedWriteKeepsTheLastSaveAndSaveRetriesIt) {
    const ScratchDir dir;
    PreferenceStore store(dir.Path());
    store.SetString("ID", "first");
    const std::string saved = ReadFile(store.File());

    // With the folder gone every write fails.
    std::filesystem::path away = dir.Path();
    // += appends without a separator, so the folder is renamed to a sibling and not moved into
    // itself.
    away += ".away";
    std::filesystem::rename(dir.Path(), away);
    {
        LogCapture log;
        store.SetString("ID", "second");
        EXPECT_TRUE(log.HasPart("Preferences: not saved"));
    }
    EXPECT_FALSE(store.Save());
    // The failed write does not roll back the value in memory; that is what a later Save can still
    // write out.
    EXPECT_EQ(store.GetString("ID"), "second");
    // The old file, now under the renamed folder, must match the earlier save byte for byte.
    EXPECT_EQ(ReadFile(away / PreferenceStore::kFileName), saved);

    std::filesystem::rename(away, dir.Path());
    // Nothing is set again here: Save alone must bring the pending "second" to disk.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(dir.Path()).GetString("ID"), "second");
}

// Two writers on one folder (which the game's folder lock prevents) still
// never take over each other's temporary file: every write completes and the
// file always reads.
TEST(PreferenceStore, WritersNeverShareATemporaryFile) {
    const ScratchDir dir;
    PreferenceStore(dir.Path()).SetString("ID", "device");
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetQuiet(true);
            PreferenceStore store(dir.Path());
            int failed = 0;
            for (int n = 0; n < 200; ++n) {
                // The lengths run from 4000 to 4199, so successive files differ in size.
                // SetString's outcome is not checked here; the Save after it supplies the result
                // that is counted.
                store.SetString("Writer" + std::to_string(writer), std::string(4000 + n, 'x'));
                if (!store.Save()) ++failed;
            }
            // _exit ends the child at once, without running the destructors and exit handlers
            // copied from the parent, and keeps it from going on with the parent's remaining
            // tests.
            _exit(failed == 0 ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child that died from a signal has no exit status of its own, so WIFEXITED is asked
        // first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    LogCapture log;
    // ID was saved before the fork, so it must survive whichever writer finishes last. The
    // writers' own keys are not compared.
    EXPECT_EQ(PreferenceStore(dir.Path()).GetString("ID"), "device");
    // The streamed message is evaluated only when the check fails, that is, when there is a first
    // line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u) << "no temporary file is left";
}

TEST(PreferenceStore, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
    const std::vector<std::string> broken = {
        "{\"ID\": \"abc\"",   // cut short
        "",                   // empty
        "[\"ID\", \"abc\"]",  // not an object
        "\xff\xfe{}",         // not UTF-8
    };
    for (const auto& content : broken) {
        SCOPED_TRACE(content);
        const ScratchDir dir;
        dir.Write(PreferenceStore::kFileName, content);

        LogCapture log;
        PreferenceStore store(dir.Path());
        // Even the content that was cut short after a complete ID entry yields nothing: an
        // unreadable file is not used in part.
        EXPECT_FALSE(store.HasKey("ID"));
        // Exactly one message is required, and the test stops otherwise, since Lines()[0] is used
        // below.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("is unreadable"), std::string::npos);

        store.SetString("ID", "fresh");
        const auto files = FilesIn(dir.Path());
        // One file is the fresh store and the other the old content set aside.
        ASSERT_EQ(files.size(), 2u);
        for (const auto& file : files) {
            if (file == store.File()) continue;
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(file.filename().string().rfind("prefs.json.unreadable-", 0), 0u);
            // The message must name the full path of the kept file, so that it can be found again.
            EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos);
            EXPECT_EQ(ReadFile(file), content);
        }
        EXPECT_EQ(PreferenceStore(dir.Path()).GetString("ID"), "fresh");
    }
}

TEST(PreferenceStore, AFolderInPlaceOfTheFileIsMovedAsideWhole) {
    const ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / PreferenceStore::kFileName / "inner");
    LogCapture log;
    PreferenceStore store(dir.Path());
    EXPECT_TRUE(log.HasPart("is unreadable (it cannot be read: is a folder); kept as"));
    store.SetString("ID", "fresh");
    EXPECT_EQ(PreferenceStore(dir.Path()).GetString("ID"), "fresh");
    size_t asideFolders = 0;
    for (const auto& file : FilesIn(dir.Path())) {
        // For the new preference file this is simply false, as nothing can lie beneath a regular
        // file; only the folder set aside still has its inner folder.
        if (std::filesystem::is_directory(file / "inner")) ++asideFolders;
    }
    EXPECT_EQ(asideFolders, 1u);
}

TEST(PreferenceStore, EntriesOfOtherKindsAreKeptAsTheyStandBesideTheReadableOnes) {
    const ScratchDir dir;
    // Review is a fraction, Big is 2^64 - 1 and so beyond a signed 64-bit integer, and Tags is an
    // array; only ID is a kind the store can return.
    dir.Write(PreferenceStore::kFileName,
              R"({"ID": "abc", "Review": 1.5, "Big": 18446744073709551615, "Tags": [1, "x"]})");
    LogCapture log;
    {
        PreferenceStore store(dir.Path());
        EXPECT_EQ(store.GetString("ID"), "abc");
        EXPECT_FALSE(store.HasKey("Missing"));
        EXPECT_EQ(store.GetInt("Review", -1), -1);
        EXPECT_EQ(log.Count("Preferences: entry \"Review\" is neither a text nor an integer; "
                            "kept as it is"),
                  1u);
        // Changing one entry rewrites the file, so this is the moment when the other entries could
        // get lost.
        store.SetString("ID", "changed");
    }
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u) << "nothing moved aside";
    const std::string text = ReadFile(dir.Path() / PreferenceStore::kFileName);
    // For Tags only the element "x" is looked for, which leaves the layout of the array open.
    for (const char* kept : {"\"Review\": 1.5", "\"Big\": 18446744073709551615", "\"x\""}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
    }
    EXPECT_EQ(PreferenceStore(dir.Path()).GetString("ID"), "changed");
}

// A text whose length and content both depend on `n`, so a torn or mixed file
// cannot pass for a whole one.
std::string Payload(std::int64_t n) {
    return "#" + std::to_string(n) + " \"가\"\n" +
           std::string(static_cast<size_t>(1000 + (n * 7919) % 200000),
                       static_cast<char>('a' + n % 26));
}

// The payload stored together with count `n`; none before the first write.
std::string PayloadAt(std::int64_t n) { return n < 0 ? "" : Payload(n); }

// The child writes ever larger numbers and reports each completed write on the
// pipe; the parent kills it at a random point of a later write.
TEST(PreferenceStore, AKilledWriterLeavesTheLastCompletedSaveWhole) {
    const ScratchDir dir;
    PreferenceStore(dir.Path()).SetString("ID", "device");
    // The fixed seed repeats the same choices in each run, though the exact point of the kill
    // still depends on scheduling.
    std::mt19937 random(20240131);
    std::int64_t lastSeen = -1;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const std::int64_t first = lastSeen + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            PreferenceStore store(dir.Path());
            for (std::int64_t n = first; n < first + 100000; ++n) {
                // The order matters to the checks below: first the payload, then its count, then
                // the report. A kill can therefore leave each of them at most one step behind the
                // one before.
                store.SetString("Payload", Payload(n));
                store.SetInt("Count", n);
                if (write(reports[1], &n, sizeof n) != sizeof n) _exit(1);
            }
            _exit(0);
        }
        // The parent must give up its copy of the write end. Otherwise the reads would never see
        // the end of the pipe after the child's death, and the draining loop below would hang.
        close(reports[1]);
        const int completedBeforeKill = std::uniform_int_distribution<int>(0, 40)(random);
        // If the child is killed before its first report, the count of the previous round remains
        // the one to compare with.
        std::int64_t completed = lastSeen;
        for (int i = 0; i < completedBeforeKill; ++i) {
            if (read(reports[0], &completed, sizeof completed) != sizeof completed) break;
        }
        // Busy-wait a random while so the kill lands anywhere inside the next write.
        const auto killAt =
            std::chrono::steady_clock::now() +
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random));
        while (std::chrono::steady_clock::now() < killAt) {
        }
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up its write.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports sent before the kill may still sit in the pipe; reading them out leaves the last
        // one in completed.
        while (read(reports[0], &completed, sizeof completed) == sizeof completed) {
        }
        close(reports[0]);

        const PreferenceStore store(dir.Path());
        EXPECT_EQ(store.GetString("ID"), "device");
        const std::int64_t count = store.GetInt("Count", -1);
        // Count is written after Payload: the kill may fall between the two.
        const std::string payload = store.GetString("Payload");
        // If 7 was the last report, a count of 7 means the kill came before count 8 was saved, and
        // 8 means it came between that save and its report.
        EXPECT_TRUE(count == completed || count == completed + 1) << count << " vs " << completed;
        // With count 7 the payload may already be number 8, but never a mixture. Before the first
        // write the count is -1 and the payload is empty or number 0.
        EXPECT_TRUE(payload == PayloadAt(count) || payload == Payload(count + 1))
            << payload.substr(0, 20);
        // The next round continues from what is on disk, which may be one more than was reported.
        lastSeen = count;
    }
}

}  // namespace
}  // namespace dravel::platform
