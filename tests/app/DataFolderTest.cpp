// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The game on a data folder that is not as it should be: it never aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Programs.h"
#include "platform/io/ScratchDir.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using testing::Program;

int PlayHeadless(const fs::path& data, double seconds) {
    return testing::Run({Program("dravel"), "--headless", "--seconds", std::to_string(seconds),
                         "--data-dir", data.string()});
}

TEST(DataFolder, FoldersInPlaceOfTheStoreAndTheSettingsAreLoggedAndTheGameRuns) {
    const test::ScratchDir folder;
    fs::create_directories(folder / "prefs.json");
    fs::create_directories(folder / "dravel.toml");
    EXPECT_EQ(PlayHeadless(folder.Path(), 1.0), 0);
    const std::string log = ReadFile(folder / "dravel.log");
    EXPECT_NE(log.find("prefs.json is unreadable (it cannot be read: is a folder)"),
              std::string::npos);
    EXPECT_NE(log.find("dravel.toml cannot be read (is a folder)"), std::string::npos);
}

}  // namespace
}  // namespace dravel::app
