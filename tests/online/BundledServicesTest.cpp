// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The game against the bundled stand-in services, in-process on loopback,
// through the real libcurl transport.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/MyUtil.h"
#include "field/MainSceneMgr.h"
#include "online/BoardUI.h"
#include "online/CPI.h"
#include "online/CPI_Slot.h"
#include "online/CouponUI.h"
#include "online/FreeBoardSlot.h"
#include "online/FreeBoardWriteUI.h"
#include "online/GameFixture.h"
#include "online/GameServices.h"
#include "online/SystemAlertSender.h"
#include "online/SystemAlertUI.h"
#include "platform/io/Log.h"
#include "platform/net/CurlHttpTransport.h"
#include "services/CouponMaker.h"

namespace dravel::online {
namespace {

// Runs the game against its bundled services over real loopback HTTP, so that requests, the
// services' handling and the parsing of replies are checked together. The fixture puts in the curl
// transport and installs the services with empty settings, which points the configuration at the
// bundled ones. Replies arrive in real time, so a test acts through the screens and then calls
// RunUntil, which steps the engine until a condition holds. One process plays every part, so a
// second player is just a changed nick.
class BundledServicesTest : public test::GameFixture {
  protected:
    BundledServicesTest() {
        engine.SetHttpTransport(std::make_unique<platform::CurlHttpTransport>());
        InstallServices(platform::Settings{});
    }

    // Runs frames, a millisecond of real time apart for the replies to come
    // in, until `done` holds; the time limit only guards against a hung test.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met by the very last step still counts.
        return done();
    }
};

TEST_F(BundledServicesTest, EmptySettingsGetTheBundledServicesOnLoopback) {
    const platform::Settings& config = GameServices::Config();
    // The port is read from the running component instead of being assumed. The leaderboard
    // address is the one expected without a trailing slash.
    const std::string base = "http://127.0.0.1:" + std::to_string(engine.GetWorld()
                                                                      .FindByName("GameServices")
                                                                      ->GetComponent<GameServices>()
                                                                      ->BundledPort());
    EXPECT_EQ(config.gameServerUrl, base + "/Dravel/");
    EXPECT_EQ(config.marketUrl, base + "/");
    EXPECT_EQ(config.exchangeRateUrl, base + "/");
    EXPECT_EQ(config.leaderboardUrl, base);
    EXPECT_FALSE(config.leaderboardPrivateCode.empty());
    EXPECT_FALSE(config.couponKey.empty());
    EXPECT_FALSE(GameServices::NotReachable());
}

TEST_F(BundledServicesTest, TheBoardGetsTheDayTheRateAndEveryPrice) {
    data::UserMgr& user = MakeProfile();
    // The manager is needed for its singleton, which holds the coin prices; disabled, it does not
    // run its own updates.
    engine.GetWorld().CreateObject("Field").AddComponent<field::MainSceneMgr>().SetEnabled(false);
    engine.Instantiate("UI/CoinPriceBoard", mainUI);
    const data::MyCoinList& prices = field::MainSceneMgr::Singleton->_CoinExchangeRate;
    // Both the profile and the prices are held by reference, so each pass sees the values as the
    // separate replies fill them in.
    EXPECT_TRUE(RunUntil([&] {
        return user._ToDay && user._CrystalExchangeRate > 0.0f && prices._BTC > 0.0 &&
               prices._ETH > 0.0 && prices._ETC > 0.0 && prices._XRP > 0.0;
    }));
    // At 5.5 times the won amount, this asks for a quote above about 909 won to the dollar.
    EXPECT_GT(user._CrystalExchangeRate, 5000.0f);
    EXPECT_NE(mainUI->Find("CoinPriceBoard(Clone)/BTC")->GetComponent<platform::Label>()->Text(),
              "Loading");
}

TEST_F(BundledServicesTest, AnAlertSentByOnePlayerShowsForAnother) {
    platform::LogCapture log;
    data::UserMgr& user = MakeProfile("Miner");
    data::MyUtil::SetSystemAlert(SystemAlertSender::Compose("Miner sold 0.5 BTC"));
    // The display is opened only after the alert is known to have been sent; otherwise it could
    // ask before there is anything new to show.
    ASSERT_TRUE(RunUntil([&] { return log.Has("SystemAlert_OK"); }));

    user._Nick = "Someone else";
    for (int i = 0; i < 201; ++i) engine.GetRandom().Script(99.0);  // no text change
    auto& display = *engine.Instantiate("UI/SystemAlertUI", mainUI)->GetComponent<SystemAlertUI>();
    ASSERT_TRUE(RunUntil([&] { return display._UI->ActiveSelf(); }));
    EXPECT_EQ(display._NickLabel->Text(), "From Miner");
    EXPECT_EQ(display._TextLabel->Text(), "Miner sold 0.5 BTC");
}

TEST_F(BundledServicesTest, AMadeCouponGivesThreeHundredCrystalsOnceAndIsRefusedAfter) {
    data::UserMgr& user = MakeProfile();
    user._Crystal = 5;
    services::CouponMaker maker("XMAS", 1, 7);
    ASSERT_TRUE(maker.MakeCode(dir.Path() / "services/coupons/300C"));
    // The same code is entered twice. The two expected alerts differ, so the second wait cannot be
    // satisfied by the first one's message.
    for (const std::string alert : {"Coupon used", "Used already"}) {
        auto* screen = engine.Instantiate("UI/CouponUI", mainUI)->GetComponent<CouponUI>();
        engine.Step();
        screen->_CouponLabel->SetText(maker._List[0]);
        screen->TouchDone();
        ASSERT_TRUE(RunUntil([&] { return LastAlertText() == alert; })) << alert;
    }
    // 5 + 300 = 305; a second payment would have made it 605.
    EXPECT_EQ(user._Crystal, 305);
}

TEST_F(BundledServicesTest, APostOnTheFreeBoardShowsAsItsNewestEntry) {
    BoardUI::_WaitTime = 0;
    MakeProfile("Poster");
    auto* board = engine.Instantiate(BoardUI::kPath, mainUI)->GetComponent<BoardUI>();
    // Writing does nothing until a board has been read, so the first reply has to be in before the
    // write screen is asked for.
    ASSERT_TRUE(RunUntil([&] { return board->_CurrentBoardData.has_value(); }));
    board->ShowWriteUI();
    engine.Step();
    auto* write = mainUI->FindComponent<FreeBoardWriteUI>("FreeBoardWriteUI(Clone)");
    ASSERT_NE(write, nullptr);
    write->_TextLabel->SetText("첫 글입니다");
    write->TouchDone();
    ASSERT_TRUE(RunUntil([&] {
        // The list in memory is newest first, the reverse of the order in the board file, so the
        // new post is at the front.
        return board->_CurrentBoardData && board->_CurrentBoardData->List.front().Nick == "Poster";
    }));
    // The bundled board starts with one entry, so the post becomes number 2 of two.
    EXPECT_EQ(board->_CurrentBoardData->List.front().Num, "2");
    EXPECT_EQ(board->_CurrentBoardData->List.front().Text, "첫 글입니다");
    EXPECT_EQ(board->_CurrentBoardData->List.size(), 2u);
    // The reload after the post started the static countdown, which would carry over into a later
    // test.
    BoardUI::_WaitTime = 0;
}

TEST_F(BundledServicesTest, TheOfferListComesFromTheOfferServiceAndAClaimHidesItsOffer) {
    data::UserMgr& user = MakeProfile();
    user._Crystal = 5;
    // Reports every package as installed, so that the claim below can go through.
    engine.System().Packages().SetProbe([](std::string_view) { return true; });
    const auto open = [&] {
        auto* screen = engine.Instantiate(CPI::kPath, mainUI)->GetComponent<CPI>();
        engine.Step();
        // The rows are read only once the loading sign is gone, as they depend on the service's
        // reply.
        EXPECT_TRUE(RunUntil([&] { return !screen->_Loading->ActiveSelf(); }));
        return screen->_List->gameObject().GetComponentsInChildren<CPI_Slot>();
    };
    std::vector<CPI_Slot*> rows = open();
    ASSERT_EQ(rows.size(), 3u);
    // The name is kept as a copy because the rows are replaced when the list is opened again.
    const std::string claimed = rows[0]->myCPIData.Package;
    rows[0]->CheckApp();
    ASSERT_TRUE(RunUntil([&] { return mainUI->Find("TOC_UI(Clone)") == nullptr; }));
    // The claim pays 30 crystals on top of the 5.
    EXPECT_EQ(user._Crystal, 35);
    // The report reaches the service before the list is asked again.
    ASSERT_TRUE(RunUntil([&] { return engine.Transport().Pending() == 0; }));
    rows = open();
    ASSERT_EQ(rows.size(), 2u);
    for (const CPI_Slot* row : rows) EXPECT_NE(row->myCPIData.Package, claimed);
}

}  // namespace
}  // namespace dravel::online
