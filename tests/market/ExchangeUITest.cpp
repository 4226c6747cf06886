// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <string>

#include "ExchangeFixture.h"
#include "market/GetMoneyScript.h"
#include "online/GameServices.h"
#include "online/ReviewUI.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::market {
namespace {

using testing::ExchangeTest;

// Checks the exchange hub and the screens around it on a loaded field, mostly by pressing the
// buttons a player would. Tests write balances into the profile, open a screen, let frames pass
// and read the labels and bars. The tab last shown is kept in the static ExchangeUI::_InfoType, so
// it outlives the hub that set it; the base fixture clears it before and after each test to keep
// tests independent.
constexpr glm::vec4 kWhite{1.0f};

class ExchangeUITest : public ExchangeTest {
  protected:
    // Opens the hub as the field's exchange button does.
    platform::GameObject& OpenHub() {
        engine.GetWorld()
            .FindPath("UI Root/ExchangeBtn")
            ->GetComponent<platform::Button>()
            ->OnClick({});
        engine.Step();
        platform::GameObject* hub = Screen("UI/ExchangeUI");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_NE(hub, nullptr);
        return *hub;
    }
    void Close(platform::GameObject& screen) {
        Press(screen, "UI/Close");
        engine.Step();
    }
    // Null when the hub is showing a different panel, which the tests use to tell which tab is
    // open.
    platform::GameObject* Panel(platform::GameObject& hub, std::string_view name) {
        return hub.Find("UI/Info/" + platform::Templates::InstanceName(name));
    }
};

TEST_F(ExchangeUITest, TheHubOpensOnCrystalFirstAndThenOnTheTabLastShown) {
    Open();
    Profile()._Money = 1234.0;
    platform::GameObject& hub = OpenHub();
    EXPECT_EQ(Text(hub, "UI/Money"), "1,234");
    ASSERT_NE(Panel(hub, "UI/ExchangeUI/CrystalInfo"), nullptr);
    Press(hub, "UI/Title/TitlePanel/Title/ETH");
    engine.Step();
    EXPECT_EQ(Panel(hub, "UI/ExchangeUI/CrystalInfo"), nullptr);
    platform::GameObject* coin = Panel(hub, "UI/ExchangeUI/CoinInfo");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->Find("CoinObj/ETH")->ActiveSelf());
    EXPECT_FALSE(coin->Find("CoinObj/BTC")->ActiveSelf());
    Close(hub);
    EXPECT_EQ(Screen("UI/ExchangeUI"), nullptr);

    platform::GameObject& again = OpenHub();
    ASSERT_NE(Panel(again, "UI/ExchangeUI/CoinInfo"), nullptr);
    // The V marker has to sit on the tab that the new hub restored.
    EXPECT_EQ(again.Find("UI/Title/TitlePanel/V")->GetTransform().Position(),
              again.Find("UI/Title/TitlePanel/Title/ETH")->GetTransform().Position());

    // A trade from the panel rebuilds it; the hub stays.
    Profile()._Money = 5000.0;
    Press(*Panel(again, "UI/ExchangeUI/CoinInfo"), "Buy");
    engine.Step();
    platform::GameObject* exchange = Screen("UI/ExchangeUI/CoinExchangeUI");
    ASSERT_NE(exchange, nullptr);
    // At the price of 1,000 set by Open(), a full slider turns the 5,000 into 5 ETH.
    Trade(*exchange->GetComponent<CoinExchangeUI>(), 1.0f);
    EXPECT_EQ(Profile()._CoinList._ETH, 5.0);
    // The panel is looked up again because the trade replaced it; a pointer kept from before the
    // trade would refer to the old one.
    EXPECT_EQ(Text(*Panel(again, "UI/ExchangeUI/CoinInfo"), "Coin"), "5 ETH");
}

// `total` is the money paid for bought coins and `count` is how many were bought; the average
// shown is total / count. `red` is whether the margin label leaves its white colour.
struct MarginCase {
    const char* name;
    double total;
    double count;
    double price;
    const char* average;
    const char* margin;
    bool red;
};

class CoinInfoMargin : public ExchangeUITest, public ::testing::WithParamInterface<MarginCase> {};

// The margin label: the unrealised value in money form, then the per cent in
// white through the label's inline colour code; the label's own colour is
// red for a loss.
TEST_P(CoinInfoMargin, ShowsTheAverageAndTheMarginOfTheBoughtCoins) {
    const MarginCase& c = GetParam();
    // Choosing the tab through the static makes the hub open straight on the Bitcoin panel,
    // without a press on its title.
    ExchangeUI::_InfoType = "BTC";
    Open(c.price);
    // More coins are held than any case has bought, so a margin worked out from the holding
    // instead of the purchases would give other numbers.
    Profile()._CoinList._BTC = 5.0;
    Profile()._CoinList._BTC_Purchase_Price = c.total;
    Profile()._CoinList._BTC_Purchase_Count = c.count;
    platform::GameObject& panel = *Panel(OpenHub(), "UI/ExchangeUI/CoinInfo");
    engine.Step();
    EXPECT_EQ(Text(panel, "PurchasePrice"), c.average);
    EXPECT_EQ(Text(panel, "Margin"), c.margin);
    EXPECT_EQ(Color(panel, "Margin") != kWhite, c.red);
}

// Gain: 2 coins at 200 are worth 400 against 300 paid, so the margin is 100, or 100 / 300 =
// 33.33%. Loss: 2 × 120 - 300 = -60, or -20%. With a count of 0 the division gives no finite
// average, and the labels must show fixed texts instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinInfoMargin,
    ::testing::Values(MarginCase{"Gain", 300.0, 2.0, 200.0, "150", "100 [ffffff](33.33%)", false},
                      MarginCase{"Loss", 300.0, 2.0, 120.0, "150", "-60 [ffffff](-20.00%)", true},
                      MarginCase{"NoPurchases", 0.0, 0.0, 200.0, "No purchases yet", "-", false},
                      // The bought coins were all sold at a loss; mined ones remain.
                      MarginCase{"InfiniteAverage", 300.0, 0.0, 200.0, "0", "-", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExchangeUITest, PlayerInfoShowsTheWealthAndEachCoinsShare) {
    Open(100.0);
    Profile()._Money = 1000.0;
    Profile()._TodayMargin = -25.0;
    Profile()._CoinList._BTC = 3.0;
    Profile()._CoinList._ETH = 1.0;
    platform::GameObject& bar = *engine.GetWorld().FindPath("UI Root/Bot/Back");
    bar.GetComponent<platform::Button>()->OnClick({});
    engine.Step();
    platform::GameObject* info = Screen("UI/MyInfoUI");
    ASSERT_NE(info, nullptr);
    // 1,000 in money plus 4 coins at 100 each.
    EXPECT_EQ(Text(*info, "UI/TotalMoney/Value"), "1,400");
    EXPECT_EQ(Text(*info, "UI/Money/Value"), "1,000");
    EXPECT_EQ(Text(*info, "UI/TodayMargin/Value"), "-25");
    EXPECT_NE(Color(*info, "UI/TodayMargin/Value"), kWhite);
    platform::GameObject& grid = *info->Find("UI/CoinList/CoinPanel/Grid");
    const std::vector<platform::GameObject*> rows = grid.Children();
    ASSERT_EQ(rows.size(), 4u);
    // Shares are of the coin wealth alone, without the money: 300 / 400 and 100 / 400.
    const std::array<float, 4> shares{0.75f, 0.25f, 0.0f, 0.0f};  // BTC, ETH, ETC, XRP
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->Find("Progress")->GetComponent<platform::ProgressBar>()->Value(),
                        shares[i])
            << i;
    }
    EXPECT_EQ(Text(*rows[0], "Title"), "Bitcoin");
    EXPECT_EQ(Text(*rows[0], "Price"), "300");
    EXPECT_GT(rows[0]->GetTransform().Position().y, rows[1]->GetTransform().Position().y);

    // With no coin wealth the bars are empty rather than no number.
    Profile()._CoinList._BTC = Profile()._CoinList._ETH = 0.0;
    // Long enough for the open screen to refresh itself. The row pointers from above are used
    // again, so the refresh has to update the rows in place.
    engine.RunSeconds(0.6);
    EXPECT_EQ(rows[0]->Find("Progress")->GetComponent<platform::ProgressBar>()->Value(), 0.0f);
}

TEST_F(ExchangeUITest, PolledLabelsKeepTheirTextWhileTheValueStays) {
    Open();
    Profile()._Money = 10.0;
    platform::GameObject& go = engine.GetWorld().CreateObject("Money", Mgr()._MainUI.Get());
    auto& label = go.AddComponent<platform::Label>();
    go.AddComponent<GetMoneyScript>();
    engine.RunSeconds(0.15);
    ASSERT_EQ(label.Text(), "10");
    // EXPECT_EQ on two char pointers compares addresses, not characters. Comparing the contents
    // could not tell a kept "10" from one written again.
    const char* text = label.Text().data();
    engine.RunSeconds(0.5);
    EXPECT_EQ(label.Text().data(), text) << "an unchanged value makes no new text";
    Profile()._Money = 12345.0;
    engine.RunSeconds(0.15);
    EXPECT_EQ(label.Text(), "12,345");
}

TEST_F(ExchangeUITest, TheEleventhCloseOfTheHubOpensTheReviewPromptOnce) {
    Open();
    // The twelfth close is there to show that the prompt does not come back after it has been
    // dismissed.
    for (int close = 1; close <= 12; ++close) {
        Close(OpenHub());
        const bool prompt = Screen("UI/ReviewUI") != nullptr;
        EXPECT_EQ(prompt, close == 11) << "close " << close;
        if (prompt) {
            // Drops earlier messages, so the one found next comes from this press.
            log.Clear();
            Press(*Screen("UI/ReviewUI"), "UI/GO");
            EXPECT_TRUE(log.Has("No store page is set"));
            engine.SendApplicationPause(true);
            engine.Step();
            EXPECT_EQ(Screen("UI/ReviewUI"), nullptr) << "a pause closes the prompt";
        }
    }
    // Twelve closes leave the stored count at 11: counting stops once the prompt has been shown.
    EXPECT_EQ(engine.Prefs().GetInt(online::ReviewUI::kReviewKey), 11);
}

}  // namespace
}  // namespace dravel::market
