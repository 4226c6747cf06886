// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "services/LeaderboardService.h"
#include "services/ServerFixture.h"

namespace dravel::services {
namespace {

using testing::EncodeEveryByte;

// Holds the fields as text, just as they were sent, so a score that came back in another form
// would differ. The defaulted comparison lets whole boards be compared at once.
struct Row {
    std::string name;
    std::string score;
    std::string text;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this through the namespace of Row and prints readable rows when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name << "|" << row.score << "|" << row.text;
}

class LeaderboardServiceTest : public testing::ServerFixture {
  protected:
    // The name is escaped byte by byte, so a "/" or "?" in it can't split the path. Score and text
    // go in as they are. Adding is a plain GET under the private code, while reading uses the
    // public one.
    int Add(const std::string& name, const std::string& score, const std::string& text) const {
        return GetStatus("/lb/" + Codes().leaderboardPrivateCode + "/add/" + EncodeEveryByte(name) +
                         "/" + score + "/0/" + text);
    }

    std::optional<std::string> ReadText(int count) const {
        return GetText("/lb/" + Codes().leaderboardPublicCode + "/pipe/" + std::to_string(count));
    }

    // Reads the board as the game does: lines ending in "\n", fields 0, 1 and 3.
    std::vector<Row> Read(int count = 5) const {
        const std::optional<std::string> text = ReadText(count);
        std::vector<Row> rows;
        // A failed request gives no rows, just as an empty board does. Tests that must tell the
        // two apart use ReadText.
        if (!text) return rows;
        // getline accepts a last line without its "\n", so that has to be checked separately.
        EXPECT_TRUE(text->empty() || text->back() == '\n');
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
            EXPECT_GE(fields.size(), 4u) << line;
            // EXPECT_GE does not stop the test, so the size is checked again before the fields are
            // indexed.
            if (fields.size() >= 4) rows.push_back({fields[0], fields[1], fields[3]});
        }
        return rows;
    }
};

TEST_F(LeaderboardServiceTest, ReadListsEntriesBestFirstWithNamesDecoded) {
    EXPECT_EQ(Read(), std::vector<Row>{});
    EXPECT_EQ(Add("Kim[42", "1234567", "16"), 200);
    EXPECT_EQ(Add("김철수[7", "99", "16"), 200);
    EXPECT_EQ(Add("a/b c%d?[3", "50000", "16"), 200);
    EXPECT_EQ(Add("Zed[9", "0", "16"), 200);
    // Scores are ordered as numbers: compared as text, "99" would come before "50000" and
    // "1234567". A score of 0 is listed too.
    const std::vector<Row> expected{{"Kim[42", "1234567", "16"},
                                    {"a/b c%d?[3", "50000", "16"},
                                    {"김철수[7", "99", "16"},
                                    {"Zed[9", "0", "16"}};
    EXPECT_EQ(Read(5), expected);
    // A smaller count cuts the list from the bottom, so the best entries remain.
    EXPECT_EQ(Read(2), std::vector<Row>(expected.begin(), expected.begin() + 2));
}

TEST_F(LeaderboardServiceTest, RepeatedNameKeepsItsHigherScoreAndTiesGoToTheEarlierPost) {
    EXPECT_EQ(Add("A[1", "100", "16"), 200);
    // The lower post is still answered with 200 but leaves the entry alone, including its text:
    // "16" stays.
    EXPECT_EQ(Add("A[1", "50", "17"), 200);
    EXPECT_EQ(Read(), (std::vector<Row>{{"A[1", "100", "16"}}));
    EXPECT_EQ(Add("B[2", "300", "17"), 200);
    // A was on the board first but reaches 300 only after B, so it goes below B. What counts is
    // when the score was posted, not when the name first appeared.
    EXPECT_EQ(Add("A[1", "300", "17"), 200);
    EXPECT_EQ(Read(), (std::vector<Row>{{"B[2", "300", "17"}, {"A[1", "300", "17"}}));
}

TEST_F(LeaderboardServiceTest, WrongCodesAreRefusedAndChangeNothing) {
    ASSERT_EQ(Add("A[1", "100", "16"), 200);
    const std::string& privateCode = Codes().leaderboardPrivateCode;
    const std::string& publicCode = Codes().leaderboardPublicCode;
    std::string nearMiss = privateCode;
    // Differs from the private code in the last character alone, so a comparison that stops early
    // would take it. The choice of two letters makes sure that it does differ.
    nearMiss.back() = nearMiss.back() == 'a' ? 'b' : 'a';
    // Each code works only for its own side: the public one can't add or clear, and the private
    // one can't read. The explicit std::string gives all elements the same type, which the list in
    // a range-for needs.
    for (const std::string& path :
         {"/lb/" + publicCode + "/add/B/5/0/16", "/lb/" + nearMiss + "/add/B/5/0/16",
          std::string("/lb//add/B/5/0/16"), "/lb/" + publicCode + "/clear",
          "/lb/" + privateCode + "/pipe/5", "/lb/" + nearMiss + "/clear"}) {
        EXPECT_EQ(GetStatus(path), 403) << path;
    }
    EXPECT_EQ(Read(), (std::vector<Row>{{"A[1", "100", "16"}}));
}

TEST_F(LeaderboardServiceTest, MalformedRequestsAreRefusedAndChangeNothing) {
    ASSERT_EQ(Add("A[1", "100", "16"), 200);
    const std::string add = "/lb/" + Codes().leaderboardPrivateCode + "/add/";
    const std::string read = "/lb/" + Codes().leaderboardPublicCode + "/pipe/";
    // "%7C" and "%0A" decode to "|" and a line break, which would split an entry when the board is
    // read back. Others are a score too large for 64 bits, a cut-off escape, bytes that are not
    // UTF-8, an empty name, and lengths and counts outside their limits.
    const std::vector<std::string> paths{add + "B/12a/0/16",
                                         add + "B//0/16",
                                         add + "B/1.5/0/16",
                                         add + "B/99999999999999999999/0/16",
                                         add + "a%7Cb/5/0/16",
                                         add + "a%0Ab/5/0/16",
                                         add + "%FF%FE/5/0/16",
                                         add + "a%4/5/0/16",
                                         add + "%00/5/0/16",
                                         add + "/5/0/16",
                                         add + "B/5/x/16",
                                         add + "B/5/0",
                                         add + "B/5/0/16/more",
                                         add + "B/5/0/" + std::string(65, '1'),
                                         add + EncodeEveryByte(std::string(129, 'n')) + "/5/0/1",
                                         read + "0",
                                         read + "1001",
                                         read + "x",
                                         read + "5/6",
                                         "/lb/" + Codes().leaderboardPrivateCode + "/other"};
    for (const std::string& path : paths) {
        const int status = GetStatus(path);
        // Either status counts as a refusal; the test doesn't fix which path gets which.
        EXPECT_TRUE(status == 400 || status == 404) << path << " gave " << status;
    }
    EXPECT_EQ(Read(), (std::vector<Row>{{"A[1", "100", "16"}}));
}

TEST_F(LeaderboardServiceTest, BoardSurvivesARestartUntilCleared) {
    ASSERT_EQ(Add("A[1", "100", "16"), 200);
    ASSERT_EQ(Add("B[2", "200", "16"), 200);
    RestartServer();
    EXPECT_EQ(Read(), (std::vector<Row>{{"B[2", "200", "16"}, {"A[1", "100", "16"}}));
    EXPECT_EQ(Add("C[3", "150", "16"), 200);
    // The new 150 lands between the stored 200 and 100, so reloaded scores still take part in the
    // ordering.
    EXPECT_EQ(Read()[1], (Row{"C[3", "150", "16"}));

    EXPECT_EQ(GetStatus("/lb/" + Codes().leaderboardPrivateCode + "/clear"), 200);
    // Compares the raw text because an empty board must be a successful answer with an empty body.
    EXPECT_EQ(ReadText(5), "");
    // The clearing itself has to be stored, or the old entries would come back here.
    RestartServer();
    EXPECT_EQ(ReadText(5), "");
}

TEST_F(LeaderboardServiceTest, UnreadableBoardFileIsKeptAsideAndTheBoardStartsEmpty) {
    ASSERT_EQ(Add("A[1", "100", "16"), 200);
    // The server is stopped before its file is replaced, so the next start is what meets the bad
    // content.
    server_.Stop();
    // Well-formed JSON of the wrong shape: the name is a number. The board has to check the fields
    // and not just whether the text parses.
    testing::WriteFile(DataDir() / "leaderboard.json", "{\"entries\":[{\"name\":1}]}");
    ASSERT_TRUE(StartServer());
    EXPECT_EQ(ReadText(5), "");
    size_t keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        // The name goes on after this prefix, so only its beginning is compared; rfind with
        // position 0 matches at the start alone.
        if (entry.path().filename().string().rfind("leaderboard.json.broken-", 0) == 0) {
            EXPECT_EQ(testing::ReadFile(entry.path()), "{\"entries\":[{\"name\":1}]}");
            ++keptAside;
        }
    }
    // Exactly one copy is kept, with its content unchanged, so nothing of the old file is lost.
    EXPECT_EQ(keptAside, 1u);
}

}  // namespace
}  // namespace dravel::services
