// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Player_DB.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

using Cells = std::vector<std::string>;

// A pickaxe row as the import hands it over: row name first, then ten columns.
Cells PickaxeCells(std::string name, std::string index) {
    // The spaces around the name are deliberate: the parsed row must hold it trimmed.
    return {std::move(name),
            std::move(index),
            "2.5",
            "0.5",
            "100,80,60",
            "0",
            "0",
            " PickaxeName_01 ",
            "15",
            "5,8,12",
            "-1"};
}

class Player_DBTest : public ::testing::Test {
  protected:
    // Rows "Pickaxe_01" .. up to `count` rows, each with _index = position + 1.
    void AddRows(int count) {
        // Rows go in through the base class, which checks that the generic call ends up in
        // Player_DB's own Rows.
        GameTable& generic = table;
        // Names are taken from rowNames by position without a bounds check, so count must not
        // exceed its 20 entries.
        for (int i = 0; i < count; ++i) {
            generic.AddRowGeneric(
                PickaxeCells(table.rowNames[static_cast<size_t>(i)], std::to_string(i + 1)));
        }
    }

    Player_DB table;
    // Declared after table, so capturing starts once the table is built and the lines come from
    // the test's own calls.
    platform::LogCapture log;
};

TEST_F(Player_DBTest, RowNamesFollowTheIdentifiersAndTheTableStartsEmpty) {
    // The names exist before any row is added, so a name in this list does not mean that its row
    // is loaded.
    ASSERT_EQ(table.rowNames.size(), 20u);
    EXPECT_EQ(table.rowNames[0], "Pickaxe_01");
    EXPECT_EQ(table.rowNames[9], "Pickaxe_10");
    EXPECT_EQ(table.rowNames[10], "Char_01");
    EXPECT_EQ(table.rowNames[19], "Char_10");
    EXPECT_TRUE(table.Rows.empty());
}

TEST_F(Player_DBTest, ParsesEachColumnByItsRule) {
    AddRows(1);
    ASSERT_EQ(table.Rows.size(), 1u);
    const Player_DBRow& row = table.Rows[0];
    EXPECT_EQ(row._index, 1);
    EXPECT_EQ(row._Mining_Power, 2.5f);
    EXPECT_EQ(row._Inc_Enchant_Value, 0.5f);
    EXPECT_EQ(row._Enchant_Probability, (std::vector<std::int32_t>{100, 80, 60}));
    EXPECT_EQ(row._Name, "PickaxeName_01");
    EXPECT_EQ(row._Cost, 15);
    EXPECT_EQ(row._Enchant_Cost, (std::vector<std::int32_t>{5, 8, 12}));
    EXPECT_EQ(row._Durability, -1);
    // A well-formed row must parse silently, so a logged line always points to a bad cell in these
    // tests.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Player_DBTest, UnreadableCellsLeaveZeroLogTheCellAndParsingGoesOn) {
    Cells cells = PickaxeCells("Pickaxe_01", "1");
    // Cell 0 is the row name, which shifts the columns by one: cell 2 is _Mining_Power, 4 is
    // _Enchant_Probability, 8 is _Cost and 10 is _Durability.
    cells[2] = "1.5f";
    cells[4] = "100,90,,80,x,";
    cells[8] = "12a";
    cells[10] = "7";
    GameTable& generic = table;
    generic.AddRowGeneric(cells);
    const Player_DBRow& row = table.Rows.at(0);
    EXPECT_EQ(row._Mining_Power, 0.0f);
    EXPECT_EQ(row._Inc_Enchant_Value, 0.5f);
    // Empty list entries are skipped without a log line, but an unreadable one keeps its place as
    // 0. So "100,90,,80,x," gives four values, not six.
    EXPECT_EQ(row._Enchant_Probability, (std::vector<std::int32_t>{100, 90, 80, 0}));
    EXPECT_EQ(row._Cost, 0);
    // The last column still gets its value, which shows that the earlier failures did not stop the
    // row.
    EXPECT_EQ(row._Durability, 7);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Failed To Convert _Mining_Power string: 1.5f to float",
                               "Failed To Convert _Enchant_Probability string: x to int",
                               "Failed To Convert _Cost string: 12a to int",
                           }));
}

TEST_F(Player_DBTest, ShortRowReadsMissingCellsAsEmpty) {
    GameTable& generic = table;
    // Only five cells are given, so every column after _Enchant_Probability is missing. Missing
    // numbers log a failure with empty text in the message, hence the two spaces before "to".
    generic.AddRowGeneric(Cells{"Char_01", "11", "0", "0", ""});
    const Player_DBRow& row = table.Rows.at(0);
    EXPECT_TRUE(row._Enchant_Probability.empty());
    EXPECT_TRUE(row._Name.empty());
    EXPECT_TRUE(log.Has("Failed To Convert _Move_Speed string:  to float"));
    EXPECT_TRUE(log.Has("Failed To Convert _Durability string:  to int"));
    EXPECT_EQ(log.Lines().size(), 4u);  // two speeds, cost, durability; empty lists are fine
}

TEST_F(Player_DBTest, LooksRowsUpByExactNameAndLogsUnknownNames) {
    // Eleven rows fill the ten pickaxe places and Char_01, leaving Char_02 as the first identifier
    // without a row.
    AddRows(11);
    const Player_DBRow* character = table.GetRow("Char_01");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->_index, 11);
    // Both lookups must return the same row object, so the pointers are compared and not the
    // contents.
    EXPECT_EQ(table.GetGenRow("Char_01"), character);

    EXPECT_EQ(table.GetRow("char_01"), nullptr);
    EXPECT_EQ(table.GetRow("Char_02"), nullptr);  // an identifier, but no row at its place
    EXPECT_EQ(table.GetRow(""), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "char_01 is not a member of the rowIds enumeration.",
                               "Char_02 is not a member of the rowIds enumeration.",
                               " is not a member of the rowIds enumeration.",
                           }));
}

TEST_F(Player_DBTest, LooksRowsUpByIdentifierAndLogsMissingPositions) {
    AddRows(11);
    EXPECT_EQ(table.GetRow(Player_DB::rowIds::Pickaxe_03)->_index, 3);
    // An identifier serves as a position in Rows: Char_01 follows ten pickaxes and so is Rows[10].
    // This works only while rows are added in identifier order.
    EXPECT_EQ(table.GetGenRow(Player_DB::rowIds::Char_01), &table.Rows[10]);
    EXPECT_EQ(table.GetRow(Player_DB::rowIds::Char_10), nullptr);
    // Both lookups return null but log differently. Char_10 is a real identifier whose place, 19,
    // lies beyond the 11 rows, while 42 matches no identifier and is logged as a number.
    EXPECT_EQ(table.GetRow(static_cast<Player_DB::rowIds>(42)), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Char_10 not found: the table holds 11 rows",
                               "42 not found: no such row identifier",
                           }));
}

TEST_F(Player_DBTest, ClearEmptiesTheRows) {
    AddRows(3);
    GameTable& generic = table;
    generic.Clear();
    EXPECT_TRUE(table.Rows.empty());
    EXPECT_EQ(table.GetRow("Pickaxe_01"), nullptr);
}

TEST_F(Player_DBTest, RowGivesColumnTextsByNameAndByNumber) {
    AddRows(1);
    const TableRow& row = *table.GetGenRow("Pickaxe_01");
    // The row name is not a column, so the eleven cells give a length of 10 and valid numbers run
    // from 0 to 9.
    EXPECT_EQ(row.Length(), 10);
    EXPECT_EQ(row.GetStringData("_Durability"), "-1");
    // Column names must match exactly, including the leading underscore. An unknown name gives
    // empty text.
    EXPECT_EQ(row.GetStringData("Durability"), "");
    EXPECT_EQ(row.GetStringData(""), "");
    EXPECT_EQ(row.GetStringData("_Mining_Power"), "2.5");
    EXPECT_EQ(row.GetStringData("_Enchant_Probability"), "100,80,60");
    EXPECT_EQ(row.GetStringDataByIndex(0), "1");
    // The text comes back trimmed, not as the cell was handed in.
    EXPECT_EQ(row.GetStringDataByIndex(6), "PickaxeName_01");
    EXPECT_EQ(row[9], "-1");
    // A number outside the columns, on either side, gives empty text instead of failing.
    EXPECT_EQ(row[10], "");
    EXPECT_EQ(row[-1], "");
    // Each pair is followed by a space, the last one included, and lists are joined again with
    // commas.
    EXPECT_EQ(row.ToString(),
              "{_index : 1} {_Mining_Power : 2.5} {_Inc_Enchant_Value : 0.5} "
              "{_Enchant_Probability : 100,80,60} {_Move_Speed : 0} {_Mining_Speed : 0} "
              "{_Name : PickaxeName_01} {_Cost : 15} {_Enchant_Cost : 5,8,12} {_Durability : -1} ");
}

}  // namespace
}  // namespace dravel::data
