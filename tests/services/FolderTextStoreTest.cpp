// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/io/Log.h"
#include "services/FolderTextStore.h"
#include "services/TextLog.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Two writers that fill the write log twice over; the process ends right after the
// last acknowledgement, running no destructor.
void WriteThenEndAbruptly(const fs::path& dataDir, const std::vector<std::string>& names) {
    const pid_t child = fork();
    if (child == 0) {
        FolderTextStore* store = FolderTextStore::Open(dataDir).release();
        bool ok = store != nullptr;
        std::vector<std::thread> writers;
        for (const std::string& name : names) {
            writers.emplace_back([&, name] {
                for (int i = 0; i < 200; ++i) {
                    ok = store->Write(name, name + std::to_string(i) + std::string(40'000, 'x')) &&
                         ok;
                }
                ok = store->Write(name, "last of " + name) && ok;
            });
        }
        for (std::thread& writer : writers) writer.join();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FolderTextStore, EveryAcknowledgedWriteOfAnEndedProcessIsInItsFileAfterTheNextOpen) {
    TempDir dir;
    const std::vector<std::string> names{"TXT/FreeBoard_krw.txt", "TXT/SystemAlert_usd.txt"};
    WriteThenEndAbruptly(dir.Path(), names);
    // A start that cannot write the files keeps the log for the next one.
    const fs::path folder = dir.Path() / "web" / "TXT";
    fs::rename(folder, dir.Path() / "kept");
    testing::WriteFile(folder, "not a folder");
    EXPECT_FALSE(FolderTextStore::Open(dir.Path()));
    fs::remove(folder);
    fs::rename(dir.Path() / "kept", folder);

    platform::LogCapture lines;
    const std::unique_ptr<FolderTextStore> store = FolderTextStore::Open(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(lines.Has("Stand-in services: wrote 2 files from the write log"));
    for (const std::string& name : names) {
        EXPECT_EQ(store->Read(name), "last of " + name);
        EXPECT_EQ(testing::ReadFile(dir.Path() / "web" / name), "last of " + name);
    }
    // A second server on the same folder is refused while this one holds it.
    EXPECT_FALSE(FolderTextStore::Open(dir.Path()));
}

// A busy server empties its log seldom: one that fills quickly grows as it is emptied.
TEST(FolderTextStore, ALogThatFillsQuicklyIsDoubledAsItIsEmptied) {
    TempDir dir;
    const std::unique_ptr<FolderTextStore> store = FolderTextStore::Open(dir.Path());
    ASSERT_TRUE(store);
    const fs::path log = dir.Path() / "web" / "write.log";
    EXPECT_EQ(fs::file_size(log), TextLog::kCapacity);
    const std::string document(40'000, 'x');
    for (size_t written = 0; written <= TextLog::kCapacity; written += document.size()) {
        ASSERT_TRUE(store->Write("TXT/FreeBoard_krw.txt", document));
    }
    EXPECT_EQ(fs::file_size(log), 2 * TextLog::kCapacity);
    EXPECT_EQ(store->Read("TXT/FreeBoard_krw.txt"), document);
    EXPECT_EQ(testing::ReadFile(dir.Path() / "web" / "TXT" / "FreeBoard_krw.txt"), document);
}

}  // namespace
}  // namespace dravel::services
