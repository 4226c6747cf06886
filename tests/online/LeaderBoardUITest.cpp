// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "online/LeaderBoardUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace dravel::online {
namespace {

using field::testing::kBoardPrivate;
using field::testing::kBoardPublic;
using field::testing::kBoardUrl;

// Runs the leader board in a loaded field against canned replies and checks the rows it lists, the
// URLs it requests and the lines it logs. Load sets the reply before the field starts, because the
// board makes its first read on its own; Post then runs SetRank and waits for the reload that
// follows. Reads use the path with kBoardPublic and writes the one with kBoardPrivate, so the sent
// URLs show both the kind and the order of the requests.
const std::string kRead = std::string(kBoardUrl) + "/lb/" + kBoardPublic + "/pipe/5";
const std::string kBoard = std::string(kBoardUrl) + "/lb/" + kBoardPrivate + "/";

class LeaderBoardUITest : public field::testing::FieldTest {
  protected:
    // The field with the board answering `reply` to its first read.
    void Load(const std::string& reply) {
        Http().SetReply(kRead, reply);
        LoadField({.nick = "Kim"});
        engine.Step();
        // The posted name is the nick, a "[" and this number, so a fixed 42 makes the URL
        // predictable.
        Profile()._RandomRankID = 42;
    }
    LeaderBoardUI& Board() { return *LeaderBoardUI::Singleton; }
    platform::GameObject& Grid() { return Board()._Grid.Get()->gameObject(); }
    // The rows' nick and value texts, top to bottom.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const platform::GameObject* row : Grid().Children()) {
            // Rows marked for destruction can still be among the children after a reload and would
            // be listed beside the new ones.
            if (row->IsDestroying()) continue;
            rows.push_back(row->Find("Nick")->GetComponent<platform::Label>()->Text() + " " +
                           row->Find("Value")->GetComponent<platform::Label>()->Text());
        }
        return rows;
    }
    // Posts the entry and steps until the post and the reload after it are over.
    void Post() {
        Http().SetReply(kBoard + "clear", "");
        // Drops the requests made while loading, so SentUrls holds only those of this post.
        Http().ClearSent();
        Board().StartRoutine("SetRank", Board().SetRank());
        RunUntil(
            [&] {
                // The reload is a routine of its own, so waiting for SetRank alone could end
                // before the list is read again.
                return !Board().IsRoutineRunning("SetRank") &&
                       !Board().IsRoutineRunning("ReloadRank");
            },
            1.0);
    }
    std::vector<std::string> SentUrls() {
        std::vector<std::string> urls;
        for (const auto& sent : Http().Sent()) urls.push_back(sent.url);
        return urls;
    }
};

// The name "Kim[42" goes out percent-encoded byte by byte.
TEST_F(LeaderBoardUITest, PostsTheMoneyUnderTheRankNameAndListsTheLeaders) {
    // The fourth field is the day the entry was posted. It matches the profile's day, 23, so the
    // post below sends no clear. The name is shown only up to its "[".
    Load("Kim[42|1234567|0|23|2026-12-24\nLee[7|1000|0|23|2026-12-24\n");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Kim 1,234,567", "2. Lee 1,000"}));
    EXPECT_FALSE(Board()._LoadingObj->ActiveSelf());

    // The fraction is rounded, not cut off: 1234566.6 is posted as 1234567.
    Profile()._Money = 1234566.6;
    const std::string add = kBoard + "add/%4B%69%6D%5B%34%32/1234567/0/23";
    Http().SetReply(add, "");
    Post();
    EXPECT_EQ(SentUrls(), (std::vector<std::string>{add, kRead})) << "same day: no clear";
    EXPECT_TRUE(log.Has("OK"));

    Http().SetError(add, "refused");
    Post();
    EXPECT_TRUE(log.Has("Rank Err"));
    EXPECT_EQ(SentUrls(), std::vector<std::string>{add}) << "no reload after a failed post";
}

TEST_F(LeaderBoardUITest, TheFirstPostOfANewDayClearsTheBoardFirst) {
    Load("Old[1|500|0|16|2026-12-20\n");
    // The board's entry carries day 16, so 17 makes this the first post of a new day.
    Profile()._ToDay = "17";
    const std::string add = kBoard + "add/%4B%69%6D%5B%34%32/0/0/17";
    Http().SetReply(add, "");
    Post();
    EXPECT_EQ(SentUrls(), (std::vector<std::string>{kBoard + "clear", add, kRead}));
    EXPECT_TRUE(log.Has("Reset Rank"));
}

// `name` becomes part of the test's name through the lambda at the end of the suite, so it must be
// unique and keep to letters and digits.
struct ReplyCase {
    const char* name;
    std::string reply;
    std::vector<std::string> rows;
    const char* logged;  // the one line about skipped lines, if any
};

class LeaderBoardReply : public LeaderBoardUITest,
                         public ::testing::WithParamInterface<ReplyCase> {};

// Scores fall from `count` to 1, so the lines are already in rank order. Each line ends with a
// line break, without which the last one would not be read.
std::string ManyLines(int count) {
    std::string reply;
    for (int i = 0; i < count; ++i)
        reply += "P" + std::to_string(i) + "[1|" + std::to_string(count - i) + "|0|23\n";
    return reply;
}

// A broken reply gives a sane list: bad lines are skipped and logged once.
TEST_P(LeaderBoardReply, GivesASaneList) {
    const ReplyCase& c = GetParam();
    Load(c.reply);
    EXPECT_EQ(Rows(), c.rows);
    size_t skipped = 0;
    // Each match adds one, so the sum shows that a reply with several bad lines still logs a
    // single summary.
    for (const std::string& line : log.Lines()) skipped += line.starts_with("Rank list: bad lines");
    EXPECT_EQ(skipped, *c.logged != '\0' ? 1u : 0u);
    if (*c.logged != '\0') {
        EXPECT_TRUE(log.Has(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderBoardReply,
    ::testing::Values(
        ReplyCase{"Empty", "", {}, ""}, ReplyCase{"NoFinalLineBreak", "Kim[1|10|0|23", {}, ""},
        ReplyCase{"ShortAndBadScores",
                  "Kim[1|10|0|23\nnofields\nLee[2|lots|0|23\nPark[3|12.5\nCho[4|\nHan[5|7\n",
                  {"1. Kim 10", "6. Han 7"},
                  "Rank list: bad lines skipped: 4"},
        ReplyCase{"BarAndPercentInNames",
                  "Ki|m[1|300|0|23\n100%[2|200|0|23\n%ZZ[3|100|0|23\n",
                  {"2. 100% 200", "3. %ZZ 100"},
                  "Rank list: bad lines skipped: 1"},
        ReplyCase{"TenThousandLines",
                  ManyLines(10000),
                  {"1. P0 10,000", "2. P1 9,999", "3. P2 9,998", "4. P3 9,997", "5. P4 9,996"},
                  ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(LeaderBoardUITest, AnEmptyBoardClearsNothingAndAFailedReadKeepsTheList) {
    // With no entry there is no day to compare with the profile's, so the post goes out without a
    // clear.
    Load("");
    const std::string add = kBoard + "add/%4B%69%6D%5B%34%32/0/0/23";
    Http().SetReply(add, "");
    Post();
    EXPECT_EQ(SentUrls(), (std::vector<std::string>{add, kRead}));

    Http().SetReply(kRead, "Kim[42|5|0|23\n");
    Board().TouchReload();
    engine.RunFrames(3);
    // The failed read must leave the row from the reload before it, not an empty list.
    Http().SetError(kRead, "down");
    Board().TouchReload();
    engine.RunFrames(3);
    EXPECT_EQ(Rows(), std::vector<std::string>{"1. Kim 5"});
}

TEST_F(LeaderBoardUITest, TheHideButtonFoldsTheListAndMirrorsItself) {
    Load("");
    platform::GameObject& hide = *Board()._HideBtn.Get();
    hide.GetComponent<platform::Button>()->OnClick({});
    EXPECT_FALSE(Grid().ActiveSelf());
    // A scale of -1 in x mirrors the button, and the second click has to restore exactly 1, so two
    // clicks leave everything as it was.
    EXPECT_EQ(hide.GetTransform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    hide.GetComponent<platform::Button>()->OnClick({});
    EXPECT_TRUE(Grid().ActiveSelf());
    EXPECT_EQ(hide.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace dravel::online
