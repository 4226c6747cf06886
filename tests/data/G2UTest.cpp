// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "data/G2U.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

TEST(G2U, FailedLoadKeepsTheTablesInUseAndResetClearsThem) {
    platform::LogCapture log;
    Player_DB players;
    players.AddRowGeneric(std::vector<std::string>{"Pickaxe_01", "1"});
    G2U::Set(players, Config_DB{});
    log.Clear();

    EXPECT_FALSE(G2U::Load("/nonexistent/assets"));
    EXPECT_TRUE(log.Has("Table /nonexistent/assets/tables/Player_DB.csv cannot be read"));
    ASSERT_NE(G2U::_Player_DB, nullptr);
    EXPECT_EQ(G2U::_Player_DB->Rows.size(), 1u);

    G2U::Reset();
    EXPECT_EQ(G2U::_Player_DB, nullptr);
    EXPECT_EQ(G2U::_Config_DB, nullptr);
}

}  // namespace
}  // namespace dravel::data
