// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "data/CsvReader.h"

namespace dravel::data {
namespace {

// Pins down the parser's results for well-formed, broken and empty text. The sample mixes a byte
// order mark, both line endings, a skipped blank line, doubled quotes, a line break inside quotes
// and a last row without a line end, whose trailing comma still yields an empty cell.
TEST(CsvReader, SplitsRowsAndCellsWithQuotedCells) {
    const std::string text =
        "\xEF\xBB\xBF"
        "name,list,text\r\n"
        "Pickaxe_01,\"100,80,60\",\"say \"\"hi\"\"\"\r\n"
        "\n"
        "Char_01,,\"two\nlines\"\n"
        "last,\" spaced \",";
    std::string error;
    const std::optional<CsvRows> rows = CsvReader::Parse(text, error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, (CsvRows{{"name", "list", "text"},
                              {"Pickaxe_01", "100,80,60", "say \"hi\""},
                              {"Char_01", "", "two\nlines"},
                              {"last", " spaced ", ""}}));
}

TEST(CsvReader, RefusesBrokenQuotesAndSaysWhere) {
    std::string error;
    EXPECT_FALSE(CsvReader::Parse("a,b\nc,\"open\nstill open", error));
    EXPECT_EQ(error, "line 2: a quoted cell never closes");
    EXPECT_FALSE(CsvReader::Parse("a\n\"x\"y,z", error));
    EXPECT_EQ(error, "line 2: text after a closing quote");
}

TEST(CsvReader, EmptyTextHasNoRows) {
    std::string error;
    EXPECT_EQ(CsvReader::Parse("", error), CsvRows{});
}

}  // namespace
}  // namespace dravel::data
