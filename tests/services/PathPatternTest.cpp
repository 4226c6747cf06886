// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "services/PathPattern.h"

namespace dravel::services {
namespace {

// Every pattern matches and groups every path exactly as its expression does.
TEST(PathPattern, MatchesAndGroupsEveryPathAsItsExpressionDoes) {
    // A plain "." is an operator here too, so "/Dravel/get_php.php" also matches
    // "/Dravel/get_phpXphp". The others add groups, classes, counts, alternatives and anchors.
    const std::vector<std::string> patterns{
        "/Dravel/get_php.php",
        "/Dravel/(.+)",
        "/lb/.*",
        "/market/([a-z]+)-([a-z]+)",
        "/krw/",
        "/ab*c",
        "/a|/b",
        "/icons/([a-z0-9-]{1,64}\\.png)",
        "/x?y",
        "^/a.c$",
        "(/z)",
    };
    // Many are near misses: a character short or too many, or a line break where a pattern has
    // ".", which in this syntax does not match one.
    const std::vector<std::string> paths{
        "/Dravel/get_php.php",
        "/Dravel/get_phpXphp",
        "/Dravel/get_php\nphp",
        "/Dravel/get_php.ph",
        "/Dravel/get_php.phpx",
        "/Dravel/",
        "/Dravel/TXT/a.txt",
        "/lb/",
        "/lb/top\r",
        "/market/btc-krw",
        "/market/btc-",
        "/krw/",
        "/a",
        "/c",
        "/abbc",
        "/b",
        "/icons/a-1.png",
        "/y",
        "/xy",
        "/abc",
        "/a\rc",
        "/z",
        "/ac",
        "",
    };
    for (const std::string& pattern : patterns) {
        const PathPattern compiled(pattern);
        const std::regex expression(pattern);
        for (const std::string& path : paths) {
            std::smatch match;
            const bool expected = std::regex_match(path, match, expression);
            // The old content shows whether a match replaces the vector or appends to it.
            std::vector<std::string> groups{"left over"};
            EXPECT_EQ(compiled.Match(path, groups), expected) << pattern << " on " << path;
            if (expected) {
                // The whole path comes first, then each group: "/market/btc-krw" gives itself,
                // "btc" and "krw". After a failed match the groups are not checked.
                EXPECT_EQ(groups, std::vector<std::string>(match.begin(), match.end())) << pattern;
            }
        }
    }
}

}  // namespace
}  // namespace dravel::services
