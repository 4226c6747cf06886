// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "services/SharedFiles.h"

namespace dravel::services {
namespace {

using Kind = SharedFiles::Kind;

// One row of the table. The kind belongs to it because the same text can get different verdicts:
// {"List":[]} is refused as FreeBoard but accepted as Roster.
struct Case {
    Kind kind;
    // Held as unparsed text, so a row can carry broken JSON, a repeated member or a byte that is
    // not UTF-8.
    const char* document;
    bool accepted;
};

// The forms are judged as the parsed document reads: a member given twice counts by its
// last value, and values nested deeper than the form looks count as not strings.
TEST(SharedFiles, AcceptsADocumentOnlyWhenItsLastValuesHaveTheFormOfItsKind) {
    // Most refused rows differ from an accepted one in a single point, so a failure names the rule
    // that broke. Pairs with a repeated member show that order decides: Num "1" then 2 is refused,
    // 2 then "1" is accepted. SystemAlert's ID must be an integer that fits 32 signed bits:
    // 2147483647 passes, 2147483648 does not, and neither does 1.0. The \xff row is an ordinary
    // literal because a raw string would keep the backslash as text.
    const Case cases[] = {
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t"}]})", true},
        {Kind::FreeBoard,
         R"( {"X":[1,{"a":[]}],"List":[{"Text":"t","Num":"1","Nick":"a","Z":{}}]} )", true},
        {Kind::FreeBoard, R"({"List":[]})", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":1,"Text":"t"}]})", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t"},[]]})", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t"},"x"]})", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":{"Text":"t"}}]})", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t","Num":2}]})", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":2,"Text":"t","Num":"1"}]})", true},
        {Kind::FreeBoard, R"({"List":[1],"List":[{"Nick":"a","Num":"1","Text":"t"}]})", true},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t"}],"List":{}})", false},
        {Kind::FreeBoard, R"({"X":{"List":[{"Nick":"a","Num":"1","Text":"t"}]}})", false},
        {Kind::FreeBoard, R"([{"List":[{"Nick":"a","Num":"1","Text":"t"}]}])", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t"}]} x)", false},
        {Kind::FreeBoard, R"({"List":[{"Nick":"a","Num":"1","Text":"t"}])", false},
        {Kind::Roster, R"({"List":[]})", true},
        {Kind::Roster,
         R"({"List":[{"Nick":"a","CharCode":"Char_01"},{"Nick":"b","CharCode":"c"}]})", true},
        {Kind::Roster, R"({"List":[{"Nick":"a","CharCode":"c"},{"Nick":"b"}]})", false},
        {Kind::Roster, R"({"List":[[{"Nick":"a","CharCode":"c"}]]})", false},
        {Kind::Roster, R"({"Other":[]})", false},
        {Kind::Roster, "null", false},
        {Kind::Roster, "", false},
        {Kind::SystemAlert, R"({"ID":-2147483648,"Nick":"a","Text":"t"})", true},
        {Kind::SystemAlert, R"({"ID":2147483647,"Nick":"a","Text":"t","More":[{}]})", true},
        {Kind::SystemAlert, R"({"ID":2147483648,"Nick":"a","Text":"t"})", false},
        {Kind::SystemAlert, R"({"ID":-2147483649,"Nick":"a","Text":"t"})", false},
        {Kind::SystemAlert, R"({"ID":1.0,"Nick":"a","Text":"t"})", false},
        {Kind::SystemAlert, R"({"ID":"1","Nick":"a","Text":"t"})", false},
        {Kind::SystemAlert, R"({"ID":[1],"Nick":"a","Text":"t"})", false},
        {Kind::SystemAlert, R"({"ID":1,"Nick":"a","Text":"t","ID":true})", false},
        {Kind::SystemAlert, R"({"ID":true,"Nick":"a","Text":"t","ID":7})", true},
        {Kind::SystemAlert, R"({"Nick":"a","Text":"t"})", false},
        {Kind::SystemAlert, R"({"ID":1,"Nick":null,"Text":"t"})", false},
        {Kind::SystemAlert, "{\"ID\":1,\"Nick\":\"\xff\",\"Text\":\"t\"}", false},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a mismatch, and the streamed document tells
        // which row failed, as the rows have no names.
        EXPECT_EQ(SharedFiles::Accepts(c.kind, c.document), c.accepted) << c.document;
    }
}

}  // namespace
}  // namespace dravel::services
