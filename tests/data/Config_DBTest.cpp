// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Config_DB.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

// Feeds one row of text cells through the generic table interface and reads it back as typed
// fields, as text and by identifier. The first cell names the row and the other eight fill its
// fields.
TEST(Config_DB, ParsesTheSettingsRowAndShowsItAsText) {
    platform::LogCapture log;
    Config_DB table;
    // The row name is known before a row is added.
    EXPECT_EQ(table.rowNames, std::vector<std::string>{"A"});
    GameTable& generic = table;
    generic.AddRowGeneric(
        std::vector<std::string>{"A", "0.05", " 3~6 ", "4~9", "25~60", "6~10", "3~6", "10", "5"});
    const Config_DBRow* row = table.GetRow("A");
    ASSERT_NE(row, nullptr);
    // The padded cell " 3~6 " is stored without its spaces.
    EXPECT_EQ(row->_Sell_Charge, 0.05f);
    EXPECT_EQ(row->_User_Max_Count, "3~6");
    EXPECT_EQ(row->_Stone_Spawn_Time, "3~6");
    EXPECT_EQ(row->_Instance_Stage_Cost, 10);
    EXPECT_EQ(row->_Char_ResetBuff_Cost, 5);
    EXPECT_EQ(row->Length(), 8);
    EXPECT_EQ(row->ToString(),
              "{_Sell_Charge : 0.05} {_User_Max_Count : 3~6} {_User_Spawn_Time : 4~9} "
              "{_User_Hide_Count : 25~60} {_Stone_Max_Count : 6~10} {_Stone_Spawn_Time : 3~6} "
              "{_Instance_Stage_Cost : 10} {_Char_ResetBuff_Cost : 5} ");
    // Comparing pointers shows that name and identifier reach the same row object.
    EXPECT_EQ(table.GetRow(Config_DB::rowIds::A), row);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace dravel::data
