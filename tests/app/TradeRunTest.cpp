// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The game program on a fresh data folder with the bundled services, driven
// as a player: a nickname, a minute of mining, the mined coins sold and
// crystals bought in the exchange, the player info opened. The stored profile
// and the daily ranking show the trades.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Programs.h"
#include "data/SaveUserData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/ScratchDir.h"

namespace dravel::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

constexpr const char* kScript = R"(wait 10
tap UI Root/MainUI/SetNickUI(Clone)/UI/Nick
type Trader
tap UI Root/MainUI/SetNickUI(Clone)/UI/OK
wait 0.5
tap UI Root/MainUI/SetNickUI(Clone)/CheckUI/UI/Yes
wait 1
tap UI Root/MainUI/TutorialUI(Clone)/UI/Close
wait 60
tap UI Root/ExchangeBtn
wait 0.5
tap UI Root/MainUI/ExchangeUI(Clone)/UI/Title/TitlePanel/Title/BTC
wait 0.5
tap UI Root/MainUI/ExchangeUI(Clone)/UI/Info/CoinInfo(Clone)/Sell
wait 0.3
slide UI Root/MainUI/CoinExchangeUI(Clone)/UI/Slider 1
wait 0.3
tap UI Root/MainUI/CoinExchangeUI(Clone)/UI/Done
wait 3
tap UI Root/MainUI/ExchangeUI(Clone)/UI/Title/TitlePanel/Title/Crystal
wait 0.3
tap UI Root/MainUI/ExchangeUI(Clone)/UI/Info/CrystalInfo(Clone)/Buy
wait 0.3
slide UI Root/MainUI/CrystalExchangeUI(Clone)/UI/Slider 1
wait 0.3
tap UI Root/MainUI/CrystalExchangeUI(Clone)/UI/Done
wait 3
tap UI Root/MainUI/ExchangeUI(Clone)/UI/Close
wait 1
tap UI Root/Bot/Back
wait 1
)";

TEST(TradeRun, MinedCoinsBecomeMoneyAndCrystalsAndThePlayerRanks) {
    test::ScratchDir folder;
    const fs::path data = folder.Path() / "data";
    const std::string script =
        std::string(kScript) + "dump tree " + (data / "tree.txt").string() + "\n";
    ASSERT_EQ(testing::Run({testing::Program("dravel"), "--headless", "--seed", "4", "--data-dir",
                            data.string(), "--script", folder.Write("trade.txt", script).string()}),
              0);
    const nlohmann::json prefs =
        nlohmann::json::parse(ReadFile(data / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.contains("UserData")) << ReadFile(data / "dravel.log");
    std::string error;
    const auto profile =
        platform::FromJson<data::SaveUserData>(prefs["UserData"].get<std::string>(), error);
    ASSERT_TRUE(profile) << error;
    EXPECT_GT(std::stod(profile->_Money), 0.0);
    EXPECT_GT(std::stoll(profile->_Crystal), 5) << "crystals above the first run's";
    EXPECT_LT(std::stod(profile->_TodayMargin), 0.0) << "mined coins margin minus their charge";

    const std::string tree = ReadFile(data / "tree.txt");
    EXPECT_NE(tree.find("\"1. Trader\""), std::string::npos) << "the ranking lists the player";
    EXPECT_NE(tree.find("MyInfoUI(Clone) [on]"), std::string::npos);
}

}  // namespace
}  // namespace dravel::app
