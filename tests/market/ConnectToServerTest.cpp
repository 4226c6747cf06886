// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/G2U.h"
#include "field/MainSceneMgr.h"
#include "market/ConnectToServer.h"
#include "online/GameFixture.h"
#include "platform/io/Log.h"

namespace dravel::market {
namespace {

// Opens the real price board over scripted HTTP replies and checks what it makes of them: whether
// the server's date runs the daily reset, which crystal rate the exchange page gives, and when
// coin prices are fetched again. Replies have to be set before the board opens, because it sends
// its requests in its first frames. Results are read from the shared user profile, the countdown
// label and the list of sent requests.
constexpr const char* kTimeUrl = "http://game.test/Dravel/get_php.php";
constexpr const char* kRateUrl = "http://rates.test/krw/";
constexpr const char* kBtcUrl = "http://market.test/market/btc-krw";

// The real price board with its ConnectToServer over a live profile that has
// traded today and worn a pickaxe.
class ConnectToServerTest : public test::GameFixture {
  protected:
    ConnectToServerTest() {
        InstallServices();
        data::UserMgr& user = MakeProfile();
        // The margin of 250 and the durability of 3 are there for a reset to change, so a reset
        // that did not run shows in both.
        user._TodayMargin = 250.0;
        user._PickaxeDataList.push_back({"Pickaxe_02", 0, 3});
        engine.GetWorld().CreateObject("Field").AddComponent<field::MainSceneMgr>().SetEnabled(
            false);
    }
    void OpenBoard() {
        board = engine.Instantiate("UI/CoinPriceBoard", mainUI);
        connect = board->GetComponent<ConnectToServer>();
    }
    // Opens the board and lets the day and rate fetches finish.
    void StartAndSettle() {
        OpenBoard();
        // Both conditions are needed: nothing is pending before the first request goes out either,
        // and a request that was sent may still wait for its reply.
        ASSERT_TRUE(StepUntil([&] { return SentTo(kTimeUrl) == 1 && http().Pending() == 0; }));
        engine.Step();
    }
    data::UserMgr& User() { return *data::UserMgr::Singleton; }
    std::string Countdown() const { return connect->_LateTimeLabel->Text(); }

    platform::GameObject* board = nullptr;
    ConnectToServer* connect = nullptr;
};

struct DayCase {
    std::optional<std::string> storedDay;
    std::optional<std::string> reply;  // none: a transport error
    bool reset;
    std::optional<std::string> day;
};

class ServerDay : public ConnectToServerTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ServerDay, ANewDayRunsTheDailyReset) {
    const DayCase& c = GetParam();
    User()._ToDay = c.storedDay;
    if (c.reply) {
        http().SetReply(kTimeUrl, *c.reply);
    } else {
        http().SetError(kTimeUrl, "timed out");
    }
    StartAndSettle();

    EXPECT_EQ(User()._ToDay, c.day);
    const int tableDurability = data::G2U::_Player_DB->GetRow("Pickaxe_02")->_Durability;
    EXPECT_EQ(User()._TodayMargin, c.reset ? 0.0 : 250.0);
    // The fixture adds its pickaxe last, so back() finds it whatever the profile held before.
    EXPECT_EQ(User()._PickaxeDataList.back()._Durability, c.reset ? tableDurability : 3);
    ASSERT_EQ(http().Sent().front().form, (platform::HttpForm{{"file", "get_time.php"}}));
}

// The stored day is the date's second field without its time: "1/5/2027" gives "5". A profile with
// no stored day counts as a new day, while an unreadable, empty or failed reply changes nothing,
// not even a missing day.
INSTANTIATE_TEST_SUITE_P(
    ConnectToServer, ServerDay,
    ::testing::Values(DayCase{std::nullopt, "12/23/2026 10:00:00 AM", true, "23"},
                      DayCase{"23", "12/23/2026 10:00:00 AM", false, "23"},
                      DayCase{"22", "12/23/2026 00:00:01", true, "23"},
                      DayCase{"22", "1/5/2027", true, "5"},
                      DayCase{"22", "<html>Internal error</html>", false, "22"},
                      DayCase{"22", "", false, "22"},
                      DayCase{std::nullopt, std::nullopt, false, std::nullopt}));

// The amount is rounded to one decimal before it is multiplied: 1,083.45 becomes 1,083.4, and
// 1,083.4 × 5.5 = 5,958.7. Without rounding it would be 5,958.975.
TEST_F(ConnectToServerTest, RateIsTheRoundedWonAmountTimesFiveAndAHalf) {
    http().SetReply(kRateUrl, "<p><b>1 USD</b></p>\n<p><b>= </b></p>\n<p><b>1,083.45 KRW</b></p>");
    StartAndSettle();
    EXPECT_FLOAT_EQ(User()._CrystalExchangeRate, 5958.7f);
}

TEST_F(ConnectToServerTest, BrokenRatePagesKeepTheRate) {
    platform::LogCapture log;
    http().SetReply(kRateUrl, "<p><b>= </b></p><p><b>n/a KRW</b></p>");
    StartAndSettle();
    EXPECT_EQ(User()._CrystalExchangeRate, 0.0f);
    EXPECT_TRUE(log.HasPart("ExchangeRate Err"));
}

// Built on GameFixture directly, since the ConnectToServerTest constructor already installs the
// services with their default addresses.
class ConnectToServerAddresses : public test::GameFixture {};

TEST_F(ConnectToServerAddresses, BaseUrlsWithoutTheirTrailingSlashReachTheSamePages) {
    platform::Settings settings = FakeServices();
    settings.gameServerUrl = "http://game.test/Dravel";
    settings.marketUrl = "http://market.test";
    settings.exchangeRateUrl = "http://rates.test";
    InstallServices(settings);
    MakeProfile();
    engine.Instantiate("UI/CoinPriceBoard", mainUI);
    engine.Step();
    EXPECT_EQ(SentTo(kTimeUrl), 1u);
    EXPECT_EQ(SentTo(kRateUrl), 1u);
    EXPECT_EQ(SentTo(kBtcUrl), 1u);
}

TEST_F(ConnectToServerTest, PricesRefreshAt14SecondsAndEvery15After) {
    // Each coin needs a readable price, because an entry without one retries by itself and its
    // extra requests would upset the counts below.
    for (const char* coin : {"btc", "eth", "etc", "xrp"}) {
        http().SetReply(std::string(kMarket) + "market/" + coin + "-krw",
                        "<div class=\"price\">-</div><div class=\"price\">1,000</div>");
    }
    OpenBoard();
    engine.Step();
    EXPECT_EQ(Countdown(), "14");
    EXPECT_EQ(SentTo(kBtcUrl), 1u);  // the entry's own first fetch

    engine.RunSeconds(5.0);
    EXPECT_EQ(Countdown(), "09");
    ASSERT_TRUE(StepUntil([&] { return SentTo(kBtcUrl) == 2; }, 45 * 10));
    EXPECT_NEAR(engine.GetClock().Time(), 14.0, 0.1);
    // The first countdown starts at 14 but later ones at 15, so the next refresh is due at 14 + 15
    // = 29 seconds.
    EXPECT_EQ(Countdown(), "15");
    EXPECT_EQ(SentTo("http://market.test/market/xrp-krw"), 2u);

    ASSERT_TRUE(StepUntil([&] { return SentTo(kBtcUrl) == 3; }, 45 * 16));
    EXPECT_NEAR(engine.GetClock().Time(), 29.0, 0.1);
}

}  // namespace
}  // namespace dravel::market
