// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <filesystem>

#include "data/G2U.h"
#include "platform/io/Log.h"
#include "platform/io/ScratchDir.h"

namespace dravel::data {
namespace {

// A failed load must leave earlier tables in place, so one known row is installed first and looked
// for afterwards.
TEST(G2U, FailedLoadKeepsTheTablesInUseAndResetClearsThem) {
    platform::LogCapture log;
    Player_DB players;
    players.AddRowGeneric(std::vector<std::string>{"Pickaxe_01", "1"});
    G2U::Set(players, Config_DB{});
    // The two-cell row leaves columns such as _Cost without text, and each failed conversion logs
    // a line. Clearing here keeps those lines out of the check on the load's message.
    log.Clear();

    EXPECT_FALSE(G2U::Load("/nonexistent/assets"));
    EXPECT_TRUE(
        log.Has("Table /nonexistent/assets/tables/Player_DB.csv cannot be read: No such file or "
                "directory"));
    ASSERT_NE(G2U::_Player_DB, nullptr);
    EXPECT_EQ(G2U::_Player_DB->Rows.size(), 1u);

    G2U::Reset();
    EXPECT_EQ(G2U::_Player_DB, nullptr);
    EXPECT_EQ(G2U::_Config_DB, nullptr);
}

TEST(G2U, ATableWithoutARowTheGameNeedsOrInPlaceOfAFolderIsRefusedByName) {
    const std::filesystem::path shipped = std::filesystem::path(DRAVEL_ASSET_DIR) / "tables";
    struct Case {
        const char* config;  // Config_DB.csv, or none for a folder in its place
        const char* line;
    };
    const Case cases[] = {
        {"row,_Sell_Charge\nB,0.1\n", "Config_DB.csv: no row A; the game cannot start without it"},
        {nullptr, "Config_DB.csv cannot be read: is a folder"},
    };
    for (const Case& c : cases) {
        const test::ScratchDir dir;
        std::filesystem::create_directories(dir.Path() / "tables");
        // Player_DB.csv is a good copy, so only Config_DB.csv can cause the refusal.
        std::filesystem::copy_file(shipped / "Player_DB.csv", dir.Path() / "tables/Player_DB.csv");
        if (c.config != nullptr) {
            dir.Write("tables/Config_DB.csv", c.config);
        } else {
            // A folder with the table's file name makes the path exist while still not being
            // readable as a file.
            std::filesystem::create_directories(dir.Path() / "tables/Config_DB.csv");
        }
        // The tables are shared static state. Without this reset, the null check after the failed
        // load could see tables left by an earlier load.
        G2U::Reset();
        platform::LogCapture log;
        EXPECT_FALSE(G2U::Load(dir.Path())) << c.line;
        EXPECT_TRUE(log.HasPart(c.line)) << c.line;
        EXPECT_EQ(G2U::_Config_DB, nullptr);
    }
    EXPECT_TRUE(G2U::Load(DRAVEL_ASSET_DIR));
    EXPECT_NE(G2U::_Config_DB->GetRow("A"), nullptr);
}

}  // namespace
}  // namespace dravel::data
