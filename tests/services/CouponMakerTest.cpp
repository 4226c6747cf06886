// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/io/Log.h"
#include "services/CouponMaker.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Checks the codes that CouponMaker draws and the file it writes. The constructor takes a base
// text, a count and a seed; MakeCode then fills _List and writes the same codes to Coupon.txt in
// the given folder. A code is the base followed by digit groups of 3, 4, 4 and 4, joined by
// dashes. The tests compare the list with the file, the groups with their limits, and equal seeds
// with each other.
TEST(CouponMaker, WritesDistinctCodesEachEndingInCrLfThenOneMoreLineBreak) {
    TempDir folder;
    CouponMaker maker("A", 2, 1);
    ASSERT_TRUE(maker.MakeCode(folder.Path()));
    ASSERT_EQ(maker._List.size(), 2u);
    EXPECT_NE(maker._List[0], maker._List[1]);
    EXPECT_EQ(ReadFile(folder.Path() / "Coupon.txt"),
              maker._List[0] + "\r\n" + maker._List[1] + "\r\n\n");
    const std::regex format("A[0-9]{3}-[0-9]{4}-[0-9]{4}-[0-9]{4}");
    for (const std::string& code : maker._List) EXPECT_TRUE(std::regex_match(code, format)) << code;
}

TEST(CouponMaker, GroupsNeverReachTheirTopValueAndAllCodesDiffer) {
    TempDir folder;
    // With this many codes, evenly drawn groups that could reach their top would show 999 about 20
    // times and 9999 about twice in each longer group.
    CouponMaker maker("", 20000, 3);
    ASSERT_TRUE(maker.MakeCode(folder.Path()));
    EXPECT_EQ(std::set<std::string>(maker._List.begin(), maker._List.end()).size(), 20000u);
    // Fixed widths show that leading zeros are written.
    const std::regex format("[0-9]{3}-[0-9]{4}-[0-9]{4}-[0-9]{4}");
    for (const std::string& code : maker._List) {
        ASSERT_TRUE(std::regex_match(code, format)) << code;
        EXPECT_NE(code.substr(0, 3), "999") << code;
        // The base is empty, so the longer groups start at 4, 9 and 14, each just behind a dash.
        for (size_t group : {4u, 9u, 14u}) EXPECT_NE(code.substr(group, 4), "9999") << code;
    }
}

TEST(CouponMaker, ReplacesAnEarlierFileAndRepeatsWithASeed) {
    TempDir folder;
    // Far longer than the new file of five codes, so a tail of the old text would show if the file
    // were not replaced whole.
    testing::WriteFile(folder.Path() / "Coupon.txt", std::string(100000, 'x'));
    CouponMaker first("SEED", 5, 99);
    CouponMaker second("SEED", 5, 99);
    ASSERT_TRUE(first.MakeCode(folder.Path()));
    // Goes to another folder, so the file checked below is still the first maker's.
    ASSERT_TRUE(second.MakeCode(folder.Path() / "again"));
    EXPECT_EQ(first._List, second._List);
    EXPECT_EQ(ReadFile(folder.Path() / "Coupon.txt"), first.FileText());
}

TEST(CouponMaker, RefusesSettingsTheServiceCouldNotUse) {
    TempDir folder;
    platform::LogCapture log;
    // Each pair breaks one rule and keeps the other value valid, so a failure points to that rule.
    for (const auto& [base, count] :
         std::vector<std::pair<std::string, int>>{{"A", 0},
                                                  {"A", -1},
                                                  {"A", CouponMaker::kMaxCount + 1},
                                                  {"A B", 1},
                                                  {"A\r\n", 1},
                                                  {"../x", 1},
                                                  {std::string(33, 'A'), 1}}) {
        CouponMaker maker(base, count, 1);
        EXPECT_FALSE(maker.MakeCode(folder.Path())) << base << " " << count;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Coupon.txt"));
    // The upper limit is left out of the text, so kMaxCount can change without touching this line.
    EXPECT_TRUE(log.HasPart("Coupon maker: the count must be 1 to"));
}

}  // namespace
}  // namespace dravel::services
