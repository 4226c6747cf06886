// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/io/Log.h"
#include "services/AtomicFileStore.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs AtomicFileStore on real files in a temporary folder for each test: clearing left
// temporaries, refusing paths, writing from many threads, reporting a failed write and moving a
// broken file aside. FilesBelow counts the regular files at any depth, which lets a test prove
// that a refused write left nothing and that finished writes left no temporaries. EndedProcess
// supplies a real process id for the names of temporaries whose writer is gone.
size_t FilesBelow(const fs::path& folder) {
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit skips the exit handlers and stream flushing inherited from the test process, so the
    // child does not repeat its output.
    if (child == 0) _exit(0);
    // Waiting also reaps the child; until then its id would still belong to a process entry and
    // could look alive.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicFileStore, TemporariesOfEndedWritersAreRemovedAndEverythingElseKept) {
    TempDir root;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(getpid());
    // The flag tells whether the file must survive. Only a leading dot together with the id of an
    // ended process marks a file for removal: a running writer's temporary, a name without the dot
    // and one with "x" for an id all stay.
    const std::vector<std::pair<std::string, bool>> files{
        {"web/TXT/.FreeBoard_krw.txt.tmp-" + ended + "-0", false},
        {".services.toml.tmp-" + ended + "-12", false},
        {"web/TXT/.FreeBoard_usd.txt.tmp-" + running + "-1", true},
        {"web/TXT/FreeBoard_krw.txt", true},
        {"coupons/300C/notes.tmp-" + ended + "-0", true},
        {"coupons/300C/.hidden.tmp-x-0", true},
    };
    for (const auto& [file, kept] : files) testing::WriteFile(root.Path() / file, "x");
    AtomicFileStore store(root.Path());
    platform::LogCapture log;
    EXPECT_EQ(store.RemoveLeftTemporaries(), 2u);
    for (const auto& [file, kept] : files) EXPECT_EQ(fs::exists(root.Path() / file), kept) << file;
    EXPECT_TRUE(log.Has("File store: removed 2 temporary files left by a stopped writer"));
}

TEST(AtomicFileStore, RefusesPathsThatLeaveItsRoot) {
    TempDir root;
    // The store's root is one level below the temporary folder, so a file that escaped through
    // ".." would land where FilesBelow counts it.
    AtomicFileStore store(root.Path() / "data");
    // Paths such as "a/./b" would stay inside the root and are refused all the same.
    for (const char* path : {"../outside.txt", "a/../../outside.txt", "/tmp/outside.txt", "", "./a",
                             "a/./b", "a/.."}) {
        EXPECT_FALSE(store.Write(path, "x")) << path;
        EXPECT_FALSE(store.Read(path)) << path;
    }
    EXPECT_EQ(FilesBelow(root.Path()), 0u);
    EXPECT_TRUE(store.Write("a/b.txt", "x"));
    EXPECT_EQ(store.Read("a/b.txt"), "x");
}

TEST(AtomicFileStore, ConcurrentWritersAllSucceedAndReadersOnlySeeWholeDocuments) {
    TempDir root;
    AtomicFileStore store(root.Path());
    constexpr int kWriters = 8;
    constexpr int kWritesEach = 40;
    // Length and letter depend on the writer, so a mix of two writes matches no document. Writer 1
    // at i = 2 gives 100 + 977 + 262 = 1339 times 'b', then "2".
    const auto document = [](int writer, int i) {
        return std::string(100 + static_cast<size_t>((writer * 977 + i * 131) % 50000),
                           static_cast<char>('a' + writer)) +
               std::to_string(i);
    };
    // Filled before the threads start and only read afterwards, so the reader needs no lock.
    std::set<std::string> documents;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kWritesEach; ++i) documents.insert(document(w, i));
    }
    std::atomic<int> failures{0};
    std::atomic<int> tornReads{0};
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            const std::optional<std::string> text = store.Read("board.txt");
            // Before the first write there is no text to read, which does not count as torn.
            if (text && documents.count(*text) == 0) ++tornReads;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // The writer's number is captured by value, because the loop changes w while the thread
        // runs.
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWritesEach; ++i) {
                if (!store.Write("board.txt", document(w, i))) ++failures;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // Set only after the last writer has ended, so the reader overlaps all of the writing.
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(tornReads, 0);
    // Which writer comes last is open, so any whole document passes. The fallback "" is not in the
    // set, as each document has at least 100 letters.
    EXPECT_EQ(documents.count(store.Read("board.txt").value_or("")), 1u);
    EXPECT_EQ(FilesBelow(root.Path()), 1u);
}

TEST(AtomicFileStore, AWriteTheDiskRefusesReportsFailure) {
    TempDir root;
    testing::WriteFile(root.Path() / "file", "not a folder");
    // A regular file stands where the root folder should be, so the write fails whatever the
    // user's permissions are.
    AtomicFileStore store(root.Path() / "file");
    platform::LogCapture log;
    EXPECT_FALSE(store.Write("board.txt", "x"));
    EXPECT_TRUE(log.HasPart("File store: cannot write board.txt"));
    EXPECT_EQ(testing::ReadFile(root.Path() / "file"), "not a folder");
}

TEST(AtomicFileStore, KeepAsideMovesAnUnreadableFileOutOfTheWay) {
    TempDir root;
    AtomicFileStore store(root.Path());
    ASSERT_TRUE(store.Write("list.json", "{broken"));
    const std::optional<fs::path> aside = store.KeepAside("list.json");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(store.Exists("list.json"));
    EXPECT_EQ(testing::ReadFile(*aside), "{broken");
    // Only the start of the name is compared; what follows the dash is left open.
    EXPECT_EQ(aside->filename().string().rfind("list.json.broken-", 0), 0u);
}

}  // namespace
}  // namespace dravel::services
