// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/BoardUI.h"
#include "online/FreeBoardSlot.h"
#include "online/FreeBoardWriteUI.h"
#include "online/GameFixture.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Log.h"

namespace dravel::online {
namespace {

using data::MyFreeBoardData;
using data::MyFreeBoardSlot;

// Drives the free board from reading to posting against scripted HTTP replies. The fixture serves
// a board document at one address and accepts posts at another; the tests open the board and its
// write screen, step the engine so that replies arrive, and compare rows, alerts and the recorded
// requests. A served board stays the same until a test replaces it, so a post does not change what
// the next read returns. BoardUI::_WaitTime is static and outlives its board, so the fixture
// clears it before and after each test.
const std::string kBoardUrl = "http://game.test/Dravel/TXT/FreeBoard_krw.txt";
const std::string kWriteUrl = "http://game.test/Dravel/set_text.php";

// A board numbered from `first` to `last`, oldest first, by "Writer<n>".
MyFreeBoardData Board(int first, int last) {
    MyFreeBoardData board;
    for (int n = first; n <= last; ++n) {
        board.List.push_back(
            {"Writer" + std::to_string(n), std::to_string(n), "Hello " + std::to_string(n)});
    }
    return board;
}

class BoardUITest : public test::GameFixture {
  protected:
    BoardUITest() {
        BoardUI::_WaitTime = 0;
        InstallServices();
        Serve(Board(1, 3));
        // An empty body counts as an accepted post, so posting succeeds unless a test sets an
        // error.
        http().SetReply(kWriteUrl, "");
    }
    ~BoardUITest() override { BoardUI::_WaitTime = 0; }

    void Serve(const MyFreeBoardData& board) {
        http().SetReply(kBoardUrl, platform::ToJson(board));
    }

    BoardUI& OpenBoard() {
        platform::GameObject* screen = engine.Instantiate(BoardUI::kPath, mainUI);
        // Two steps are enough for the board to start, receive its reply and fill its rows, so
        // callers can read the rows at once.
        engine.Step();
        engine.Step();
        return *screen->GetComponent<BoardUI>();
    }
    FreeBoardWriteUI* WriteScreen() {
        return mainUI->FindComponent<FreeBoardWriteUI>("FreeBoardWriteUI(Clone)");
    }
    // Needs a board that has been read and whose newest entry is not the player's own, since
    // ShowWriteUI opens nothing otherwise. EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value.
    FreeBoardWriteUI& OpenWrite(BoardUI& board) {
        board.ShowWriteUI();
        engine.Step();
        EXPECT_NE(WriteScreen(), nullptr);
        return *WriteScreen();
    }
    // Types `text`, presses done and lets the exchange finish.
    void Post(FreeBoardWriteUI& screen, const std::string& text) {
        screen._TextLabel->SetText(text);
        screen.TouchDone();
        // The frames cover two requests in turn, since the screen reads the board again before it
        // writes, and then the closing of the screen.
        engine.RunFrames(4);
    }
    std::vector<std::string> Rows(const BoardUI& board) {
        std::vector<std::string> rows;
        for (platform::GameObject* row : board._Grid->gameObject().Children()) {
            // Rows on their way out can still be children of the grid; counting them would mix the
            // old list into the new one.
            if (row->IsDestroying()) continue;
            const auto* slot = row->GetComponent<FreeBoardSlot>();
            // The number label carries its own dot, so entry 3 reads "3.Writer3:Hello 3".
            rows.push_back(slot->_NumLabel->Text() + slot->_NickLabel->Text() + ":" +
                           slot->_TextLabel->Text());
        }
        return rows;
    }
    // Decodes the boards sent to the write address, in sending order. Requests that ended in an
    // error are included, so the count is of attempts, not of successes; ClearSent starts it
    // afresh.
    std::vector<MyFreeBoardData> Written() {
        std::vector<MyFreeBoardData> written;
        for (const auto& sent : http().Sent()) {
            if (sent.url != kWriteUrl) continue;
            EXPECT_EQ(sent.form[0],
                      (std::pair<std::string, std::string>{"file", "TXT/FreeBoard_krw.txt"}));
            written.push_back(*platform::FromJson<MyFreeBoardData>(sent.form[1].second));
        }
        return written;
    }

    // As a member initializer this runs after the base fixture is built and before the constructor
    // body, so the profile exists when the services are installed.
    data::UserMgr& user = MakeProfile("Miner");
};

TEST_F(BoardUITest, ListsTheBoardNewestFirstWithEveryEvenRowFaded) {
    BoardUI& board = OpenBoard();
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"3.Writer3:Hello 3", "2.Writer2:Hello 2",
                                                     "1.Writer1:Hello 1"}));
    std::vector<float> alphas;
    for (platform::GameObject* row : board._Grid->gameObject().Children()) {
        alphas.push_back(row->GetComponent<FreeBoardSlot>()->_WhiteBox->Alpha());
    }
    ASSERT_EQ(alphas.size(), 3u);
    // Even counts from zero here: the first and third rows hide their white box and the second
    // shows it.
    EXPECT_FLOAT_EQ(alphas[0], FreeBoardSlot::kHiddenAlpha);
    EXPECT_GT(alphas[1], 0.3f);
    EXPECT_FLOAT_EQ(alphas[2], FreeBoardSlot::kHiddenAlpha);
    EXPECT_FALSE(board._LoadingObj->ActiveSelf());
    EXPECT_EQ(sound().Count("Open_UI_01"), 1u);
}

TEST_F(BoardUITest, ABrokenBoardIsLoggedAndKeepsThePreviousOne) {
    // Besides malformed text, this covers valid JSON of the wrong shape, an entry with a numeric
    // nick, an empty list, which is refused like the others, and a text of 10 << 20 = 10,485,760
    // bytes.
    const std::string cases[] = {"not json",
                                 "[1,2]",
                                 "{\"List\":[]}",
                                 "{\"List\":\"x\"}",
                                 "{\"List\":[{\"Nick\":1}]}",
                                 std::string(10 << 20, 'a')};
    BoardUI& board = OpenBoard();
    for (const std::string& text : cases) {
        // A new capture for each case, so that a line logged by an earlier one cannot satisfy the
        // check.
        platform::LogCapture log;
        http().SetReply(kBoardUrl, text);
        // Called directly rather than through the button, so each case fetches again although the
        // previous reload has started the countdown.
        board.ReloadList();
        engine.RunFrames(2);
        EXPECT_TRUE(log.HasPart("FreeBoard: the board file")) << text.substr(0, 30);
        EXPECT_EQ(Rows(board).size(), 3u) << text.substr(0, 30);
    }
    // A failed request, unlike a bad document, is checked only for leaving the three rows in
    // place.
    http().SetError(kBoardUrl, "refused");
    board.ReloadList();
    engine.RunFrames(2);
    EXPECT_EQ(Rows(board).size(), 3u);
}

TEST_F(BoardUITest, WithNoBoardReadTheListIsEmptyAndWriteDoesNothing) {
    http().SetReply(kBoardUrl, "{\"List\":[]}");
    BoardUI& board = OpenBoard();
    EXPECT_TRUE(Rows(board).empty());
    // With no board there is no newest entry to number from. The call is ignored silently, unlike
    // the refusals below, which raise an alert.
    board.ShowWriteUI();
    engine.Step();
    EXPECT_EQ(WriteScreen(), nullptr);
    EXPECT_EQ(LastAlert(), nullptr);
}

TEST_F(BoardUITest, OpeningTheWriteScreenIsRefusedWhileLoadingThenForTheNewestOwnEntry) {
    // Holding the replies keeps the board in its loading state beyond the first step, so the
    // refusal can be observed.
    http().SetHold(true);
    platform::GameObject* screen = engine.Instantiate(BoardUI::kPath, mainUI);
    engine.Step();
    BoardUI& board = *screen->GetComponent<BoardUI>();
    board.ShowWriteUI();
    EXPECT_EQ(LastAlertText(), "Wait");
    http().SetHold(false);
    engine.RunFrames(2);

    // The newest entry is by Writer3, so taking that nick makes it the player's own. Going back to
    // Miner lifts the refusal without any change to the board.
    user._Nick = "Writer3";
    board.ShowWriteUI();
    EXPECT_EQ(LastAlertText(), "Not twice in a row");
    // One sound for each of the two refusals.
    EXPECT_EQ(sound().Count("Alert_01"), 2u);
    user._Nick = "Miner";
    FreeBoardWriteUI& write = OpenWrite(board);
    EXPECT_EQ(write._NickLabel->Text(), "Miner");
}

TEST_F(BoardUITest, TextsAreCheckedForForbiddenCharactersBeforeTheirLengthInUtf16Units) {
    struct Case {
        std::string text;
        std::string alert;  // empty: posted
    };
    // The limits are 2 to 34 UTF-16 units. A Hangul syllable is one unit but three UTF-8 bytes, so
    // 34 of them fit in 102 bytes. The emoji takes two units: one alone reaches the minimum, 17
    // make exactly 34, and 18 make 36, which is too long.
    std::string hangul34;
    for (int i = 0; i < 34; ++i) hangul34 += "가";
    std::string emoji17;
    for (int i = 0; i < 17; ++i) emoji17 += "😀";
    // "@" is also too short and the last text is also too long, yet both must report the forbidden
    // character, which fixes the order of the checks.
    const Case cases[] = {{"@", "Forbidden character"},
                          {"a", "Too short"},
                          {"ab", ""},
                          {std::string(34, 'x'), ""},
                          {std::string(35, 'x'), "Too long"},
                          {hangul34, ""},
                          {hangul34 + "가", "Too long"},
                          {"😀", ""},
                          {emoji17, ""},
                          {emoji17 + "😀", "Too long"},
                          {std::string(40, 'x') + "'", "Forbidden character"}};
    for (const Case& c : cases) {
        // Only the presence of an error is compared here; its wording is checked through the
        // screen's alert below.
        EXPECT_EQ(FreeBoardWriteUI::TextError(c.text).has_value(), !c.alert.empty()) << c.text;
    }
    BoardUI& board = OpenBoard();
    FreeBoardWriteUI& write = OpenWrite(board);
    for (const Case& c : cases) {
        // Accepted texts are skipped because a post would close the screen that the remaining
        // cases reuse.
        if (c.alert.empty()) continue;
        Post(write, c.text);
        EXPECT_EQ(LastAlertText(), c.alert) << c.text;
    }
    EXPECT_TRUE(Written().empty());
}

TEST_F(BoardUITest, APostNumbersFromTheNewestEntryAndKeepsTheTenNewest) {
    // Ten entries, so the list is full: the new one becomes 41 + 1 = 42 and number 32 drops out,
    // leaving 33 to 42.
    Serve(Board(32, 41));
    BoardUI& board = OpenBoard();
    Post(OpenWrite(board), "첫 글입니다");

    const std::vector<MyFreeBoardData> written = Written();
    ASSERT_EQ(written.size(), 1u);
    MyFreeBoardData expected = Board(33, 41);
    expected.List.push_back({"Miner", "42", "첫 글입니다"});
    EXPECT_EQ(written[0], expected);
    EXPECT_EQ(WriteScreen(), nullptr);
}

TEST_F(BoardUITest, AfterAPostTheBoardReloadsAndTheReloadButtonCountsDownFromFive) {
    BoardUI& board = OpenBoard();
    EXPECT_TRUE(board._ReloadBtn->ActiveSelf());
    MyFreeBoardData after = Board(1, 3);
    after.List.push_back({"Miner", "4", "Hi all"});
    // Served before the post, so the read ahead of writing and the reload afterwards both get the
    // board that already holds the entry.
    Serve(after);
    Post(OpenWrite(board), "Hi all");

    EXPECT_EQ(Rows(board).front(), "4.Miner:Hi all");
    std::vector<std::string> counts;
    while (board._NoReloadBtn->ActiveSelf() && counts.size() < 20) {
        const std::string count = board._CountLabel->Text();
        // The loop runs once a frame while the label changes once a second, so repeated values are
        // collapsed into one.
        if (counts.empty() || counts.back() != count) counts.push_back(count);
        engine.Step();
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // Exactly one of the two buttons is showing.
    EXPECT_FALSE(board._ReloadBtn->ActiveSelf() == board._NoReloadBtn->ActiveSelf());
}

TEST_F(BoardUITest, TheReloadLockGoesOnFromWhereItStoppedWhenTheBoardOpensAgain) {
    BoardUI& board = OpenBoard();
    board.ReloadList();
    // Two of the five seconds pass, which leaves 3 on the label.
    engine.RunSeconds(2.0);
    EXPECT_EQ(board._CountLabel->Text(), "3");
    board.DestroyUI();
    // No board is open to count down, so the static wait must still be 3 after ten seconds.
    engine.RunSeconds(10.0);
    EXPECT_EQ(BoardUI::_WaitTime, 3);

    BoardUI& again = OpenBoard();
    EXPECT_TRUE(again._NoReloadBtn->ActiveSelf());
    EXPECT_EQ(again._CountLabel->Text(), "3");
    // The lock resumes with three seconds to go: it must hold at 2.9 and be gone at 3.1, which
    // also shows that opening the board does not restart it at five.
    engine.RunSeconds(2.9);
    EXPECT_TRUE(again._NoReloadBtn->ActiveSelf());
    engine.RunSeconds(0.2);
    EXPECT_TRUE(again._ReloadBtn->ActiveSelf());
    EXPECT_FALSE(again._NoReloadBtn->ActiveSelf());
}

TEST_F(BoardUITest, AFailedPostKeepsTheTextOpenWithARedAlertAndARetryPostsOnce) {
    BoardUI& board = OpenBoard();
    FreeBoardWriteUI& write = OpenWrite(board);
    http().SetError(kWriteUrl, "connection reset");
    write._TextLabel->SetText("Hello there");
    write.TouchDone();
    // A second press while the first is in progress must be ignored; the single write counted
    // below shows it.
    write.TouchDone();
    engine.RunFrames(4);

    EXPECT_EQ(Written().size(), 1u);
    ASSERT_EQ(WriteScreen(), &write);
    EXPECT_EQ(write._TextLabel->Text(), "Hello there");
    EXPECT_EQ(LastAlertText(), "Post failed");
    EXPECT_FALSE(write._LoadingObj->ActiveSelf());

    http().SetReply(kWriteUrl, "");
    // Forgets the failed attempt, so the next count covers the retry alone. The served board still
    // ends with Writer3, so the retry has to write.
    http().ClearSent();
    Post(write, "Hello there");
    EXPECT_EQ(Written().size(), 1u);
    EXPECT_EQ(WriteScreen(), nullptr);
}

TEST_F(BoardUITest, ARetryAfterAPostWhoseAnswerWasLostPostsNothingMore) {
    BoardUI& board = OpenBoard();
    FreeBoardWriteUI& write = OpenWrite(board);
    // Stands for a server that stored the post although its answer never arrived. The write screen
    // is already open, so the refusal of a second post in a row does not apply; the read before
    // writing finds the player's own text as the newest entry, and the screen closes as if it had
    // just posted.
    MyFreeBoardData taken = Board(1, 3);
    taken.List.push_back({"Miner", "4", "Hello there"});
    Serve(taken);
    http().ClearSent();
    Post(write, "Hello there");
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(WriteScreen(), nullptr);
}

TEST_F(BoardUITest, ABoardThatCannotBeReadOrNumberedBeforeWritingWritesNothing) {
    BoardUI& board = OpenBoard();
    FreeBoardWriteUI& write = OpenWrite(board);
    MyFreeBoardData badNumber = Board(1, 3);
    // "3x" gives no number to count on from, and "{}" has no list at all. Both must stop the post
    // before anything is sent, since a write replaces the whole board file.
    badNumber.List.back().Num = "3x";
    for (const std::string& text : {platform::ToJson(badNumber), std::string("{}")}) {
        http().SetReply(kBoardUrl, text);
        Post(write, "Hello there");
        EXPECT_TRUE(Written().empty()) << text;
        EXPECT_EQ(WriteScreen(), &write) << text;
        EXPECT_EQ(LastAlertText(), "Post failed") << text;
    }
}

}  // namespace
}  // namespace dravel::online
