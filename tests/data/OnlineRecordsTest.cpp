// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The records that travel through the game web server's text files.

#include <gtest/gtest.h>

#include "data/MyFreeBoardData.h"
#include "data/MyServerUserData.h"
#include "data/MySystemAlertData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"

namespace dravel::data {
namespace {

using platform::FromJson;
using platform::ToJson;

TEST(OnlineRecords, SeedBoardReadsAndWritesInTheStoredForm) {
    const std::optional<MyFreeBoardData> board = FromJson<MyFreeBoardData>(
        "{\"List\":[{\"Nick\":\"\xEC\x9D\xB4\xEB\xA6\x84\",\"Num\":\"1\",\"Text\":"
        "\"\xED\x85\x8D\xEC\x8A\xA4\xED\x8A\xB8\"}]}");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->List.size(), 1u);
    EXPECT_EQ(board->List[0].Num, "1");
    EXPECT_EQ(ToJson(*board),
              R"({"List":[{"Nick":"\uC774\uB984","Num":"1","Text":"\uD14D\uC2A4\uD2B8"}]})");
}

TEST(OnlineRecords, AlertAndRosterKeepTheirMemberOrder) {
    // Comparing the whole text fixes the member order as well as the values. ID is written as a
    // number, unlike Num on the board, which is text.
    EXPECT_EQ(ToJson(MySystemAlertData{2147483646, "miner", "Sold BTC"}),
              R"({"ID":2147483646,"Nick":"miner","Text":"Sold BTC"})");
    EXPECT_EQ(ToJson(MyAnotherPlayerDataList{{{"a", "Char_01"}, {"b", "Char_10"}}}),
              R"({"List":[{"Nick":"a","CharCode":"Char_01"},{"Nick":"b","CharCode":"Char_10"}]})");
    // Reading does not depend on member order, and a null string member becomes empty text instead
    // of failing the record.
    const std::optional<MySystemAlertData> alert =
        FromJson<MySystemAlertData>(R"({"Text":"t","ID":12,"Nick":null})");
    ASSERT_TRUE(alert);
    EXPECT_EQ(*alert, (MySystemAlertData{12, "", "t"}));
}

}  // namespace
}  // namespace dravel::data
