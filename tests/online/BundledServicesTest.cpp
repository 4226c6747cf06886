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
#include "online/GameFixture.h"
#include "online/GameServices.h"
#include "online/SystemAlertSender.h"
#include "online/SystemAlertUI.h"
#include "platform/net/CurlHttpTransport.h"
#include "platform/io/Log.h"

namespace dravel::online {
namespace {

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
        return done();
    }
};

TEST_F(BundledServicesTest, EmptySettingsGetTheBundledServicesOnLoopback) {
    const platform::Settings& config = GameServices::Config();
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
    engine.GetWorld().CreateObject("Field").AddComponent<field::MainSceneMgr>().SetEnabled(false);
    engine.Instantiate("UI/CoinPriceBoard", mainUI);
    const data::MyCoinList& prices = field::MainSceneMgr::Singleton->_CoinExchangeRate;
    EXPECT_TRUE(RunUntil([&] {
        return user._ToDay && user._CrystalExchangeRate > 0.0f && prices._BTC > 0.0 &&
               prices._ETH > 0.0 && prices._ETC > 0.0 && prices._XRP > 0.0;
    }));
    EXPECT_GT(user._CrystalExchangeRate, 5000.0f);
    EXPECT_NE(mainUI->Find("CoinPriceBoard(Clone)/BTC")->GetComponent<platform::Label>()->Text(),
              "Loading");
}

TEST_F(BundledServicesTest, AnAlertSentByOnePlayerShowsForAnother) {
    platform::LogCapture log;
    data::UserMgr& user = MakeProfile("Miner");
    data::MyUtil::SetSystemAlert(SystemAlertSender::Compose("Miner sold 0.5 BTC"));
    ASSERT_TRUE(RunUntil([&] { return log.Has("SystemAlert_OK"); }));

    user._Nick = "Someone else";
    for (int i = 0; i < 201; ++i) engine.GetRandom().Script(99.0);  // no text change
    auto& display = *engine.Instantiate("UI/SystemAlertUI", mainUI)->GetComponent<SystemAlertUI>();
    ASSERT_TRUE(RunUntil([&] { return display._UI->ActiveSelf(); }));
    EXPECT_EQ(display._NickLabel->Text(), "From Miner");
    EXPECT_EQ(display._TextLabel->Text(), "Miner sold 0.5 BTC");
}

}  // namespace
}  // namespace dravel::online
