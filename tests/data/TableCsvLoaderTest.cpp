// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/Player_DB.h"
#include "data/TableCsvLoader.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

// Loads small CSV files into a Player_DB table and checks the resulting rows, the return value and
// the exact log lines. SetUp makes a folder named after the process and the test, Write puts a
// file there and returns its path for Load, and TearDown removes the folder. Rows are placed by
// their names, counting up from Pickaxe_01, so their order in the file does not matter and the
// first missing name ends the table. The log capture is a member and so is already listening when
// a test body starts.
class TableCsvLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("dravel-tables-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = dir_ / "Player_DB.csv";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. A second call replaces the first file.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path dir_;
    Player_DB table;
    platform::LogCapture log;
};

TEST_F(TableCsvLoaderTest, MatchesColumnsByHeaderAndPlacesRowsByName) {
    // Columns and rows are both out of order, and the quoted "100,80" is one cell that must become
    // a list of two numbers.
    const auto file = Write(
        "row,_Cost,_Name,_Durability,_index,_Enchant_Probability,Comment\n"
        "Pickaxe_02,15,PickaxeName_02,300,2,\"100,80\",second\n"
        "Pickaxe_01,0,PickaxeName_01,-1,1,\"100\",first\n");
    ASSERT_TRUE(TableCsvLoader::Load(table, file));
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(table.Rows[0]._index, 1);
    EXPECT_EQ(table.Rows[0]._Durability, -1);
    EXPECT_EQ(table.Rows[1]._Name, "PickaxeName_02");
    EXPECT_EQ(table.Rows[1]._Cost, 15);
    EXPECT_EQ(table.Rows[1]._Enchant_Probability, (std::vector<std::int32_t>{100, 80}));
    EXPECT_TRUE(log.Has("Table Player_DB.csv: unknown column Comment is ignored"));
    EXPECT_TRUE(log.Has("Table Player_DB.csv: no column _Mining_Power"));
    // The file simply ends after Pickaxe_02, yet the message is the same as for a real gap.
    EXPECT_TRUE(log.Has("Table Player_DB.csv: no row Pickaxe_03; the rows after it are left out"));
}

TEST_F(TableCsvLoaderTest, RowAfterAGapIsLeftOutAndStrayRowsAreSkipped) {
    // The duplicate with 99 must not replace the first value. Pickaxe_03 is present but cannot be
    // reached, because Pickaxe_02 is missing.
    const auto file = Write(
        "row,_index\n"
        "Pickaxe_01,1\n"
        "Pickaxe_01,99\n"
        "Shovel_01,5\n"
        "Pickaxe_03,3\n");
    ASSERT_TRUE(TableCsvLoader::Load(table, file));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0]._index, 1);
    EXPECT_TRUE(log.Has("Table Player_DB.csv: row Pickaxe_01 appears twice; the first is used"));
    EXPECT_TRUE(log.Has("Table Player_DB.csv: unknown row Shovel_01 is ignored"));
    EXPECT_TRUE(log.Has("Table Player_DB.csv: no row Pickaxe_02; the rows after it are left out"));
}

TEST_F(TableCsvLoaderTest, UnusableFileLeavesTheTableAsItWas) {
    // This row must survive the three failed loads. The log is cleared afterwards so that the line
    // count below covers the loads alone.
    table.AddRowGeneric(std::vector<std::string>{"Pickaxe_01", "1"});
    log.Clear();
    EXPECT_FALSE(TableCsvLoader::Load(table, dir_ / "missing.csv"));
    EXPECT_FALSE(TableCsvLoader::Load(table, Write("row,_index\nPickaxe_01,\"1\n")));
    EXPECT_FALSE(TableCsvLoader::Load(table, Write("")));
    EXPECT_EQ(table.Rows.size(), 1u);
    // One line for each failed load; the assertion also guards the indexing that follows.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0], "Table " + (dir_ / "missing.csv").string() +
                                  " cannot be read: No such file or directory");
    EXPECT_EQ(log.Lines()[1], "Table " + (dir_ / "Player_DB.csv").string() +
                                  " is not usable: line 2: a quoted cell never closes");
    EXPECT_EQ(log.Lines()[2],
              "Table " + (dir_ / "Player_DB.csv").string() + " is not usable: no header row");
}

}  // namespace
}  // namespace dravel::data
