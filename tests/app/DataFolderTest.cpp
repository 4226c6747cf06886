// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The game and its data folder: a folder that is not as it should be never
// aborts it, one game holds a folder at a time, and a stop signal saves.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Programs.h"
#include "platform/io/ScratchDir.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using testing::Program;

std::vector<std::string> Headless(const fs::path& data, double seconds) {
    return {Program("dravel"),       "--headless", "--seconds",
            std::to_string(seconds), "--data-dir", data.string()};
}

// Waits up to a minute of real time for `part` in the game's log.
bool LogShows(const fs::path& data, const std::string& part) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadFile(data / "dravel.log").find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A stored, established profile whose day the server will replace.
void StoreProfile(const fs::path& data) {
    const nlohmann::json profile = {
        {"_TocID", "test"},
        {"_ToDay", "99"},
        {"_Nick", "Stopper"},
        {"_Crystal", "5"},
        {"_PickaxeDataList", {{{"_PickaxeCode", "Pickaxe_01"}, {"_Durability", -1}}}},
        {"_CharDataList", {{{"_CharCode", "Char_01"}}}},
    };
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << nlohmann::json{{"UserData", profile.dump()}}.dump();
}

std::string StoredDay(const fs::path& data) {
    const auto prefs = nlohmann::json::parse(ReadFile(data / "prefs.json"), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("UserData")) return "";
    const auto profile =
        nlohmann::json::parse(prefs["UserData"].get<std::string>(), nullptr, false);
    return profile.is_object() ? profile.value("_ToDay", "") : "";
}

TEST(DataFolder, FoldersInPlaceOfTheStoreAndTheSettingsAreLoggedAndTheGameRuns) {
    const test::ScratchDir folder;
    fs::create_directories(folder / "prefs.json");
    fs::create_directories(folder / "dravel.toml");
    EXPECT_EQ(testing::Run(Headless(folder.Path(), 1.0)), 0);
    const std::string log = ReadFile(folder / "dravel.log");
    EXPECT_NE(log.find("prefs.json is unreadable (it cannot be read: is a folder)"),
              std::string::npos);
    EXPECT_NE(log.find("dravel.toml cannot be read (is a folder)"), std::string::npos);
}

TEST(DataFolder, ASecondGameOnTheSameFolderExitsAndTheFirstPlaysOn) {
    const test::ScratchDir folder;
    const std::optional<pid_t> first = testing::Spawn(Headless(folder.Path(), 600.0));
    ASSERT_TRUE(first);
    ASSERT_TRUE(LogShows(folder.Path(), "Bundled services on"));

    EXPECT_EQ(testing::Run(Headless(folder.Path(), 1.0)), EXIT_FAILURE);
    const test::ScratchDir other;
    EXPECT_EQ(testing::Run(Headless(other.Path(), 0.5)), 0) << "another folder is free";

    kill(*first, SIGTERM);
    EXPECT_EQ(testing::WaitForExit(*first), 0);
    EXPECT_EQ(ReadFile(folder / "dravel.log").find("Bundled services on"),
              ReadFile(folder / "dravel.log").rfind("Bundled services on"))
        << "the second game never started its services";
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAHeadlessGameThatSavesItsProfile) {
    const test::ScratchDir folder;
    StoreProfile(folder.Path());
    const std::optional<pid_t> game = testing::Spawn(Headless(folder.Path(), 600.0));
    ASSERT_TRUE(game);
    // The roster upload follows the end of loading, when the server day is in.
    ASSERT_TRUE(LogShows(folder.Path(), "Insert"));
    EXPECT_EQ(StoredDay(folder.Path()), "99") << "not saved before the signal";

    kill(*game, GetParam());
    EXPECT_EQ(testing::WaitForExit(*game), 0);
    EXPECT_NE(StoredDay(folder.Path()), "99");
    EXPECT_NE(StoredDay(folder.Path()), "");
    EXPECT_TRUE(LogShows(folder.Path(), "Quitting on signal"));
}

INSTANTIATE_TEST_SUITE_P(, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
}  // namespace dravel::app
