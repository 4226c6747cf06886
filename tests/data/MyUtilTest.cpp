// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <fstream>
#include <set>

#include "ProfileFixture.h"
#include "data/MyUtil.h"
#include "platform/io/Log.h"

namespace dravel::data::testing {
namespace {

using MyUtilTest = ProfileTest;

TEST_F(MyUtilTest, WorthAddsEveryCoinAtItsPriceToMoney) {
    UserMgr& p = MakeProfile();
    p._Money = 1000.0;
    // With no coins given to the profile yet, the worth is the money alone.
    EXPECT_DOUBLE_EQ(MyUtil::GetTotalMoney(), 1000.0);
    MyCoinList prices;
    prices._BTC = 100.0;
    prices._ETC = 10.0;
    prices._ETH = 20.0;
    prices._XRP = 1.0;
    // The link keeps the address of this local, so prices must stay in scope for as long as the
    // worth is being computed.
    MainSceneLink::coinPrices = &prices;
    p._CoinList._BTC = 0.5;
    p._CoinList._ETC = 2.0;
    p._CoinList._ETH = 1.0;
    p._CoinList._XRP = 3.0;
    EXPECT_DOUBLE_EQ(MyUtil::ConvertCoinToMoneyPrice(MyCoinType::ETC), 20.0);
    // Each holding is multiplied by its own price: 0.5 x 100 = 50, 2 x 10 = 20, 1 x 20 = 20 and 3
    // x 1 = 3, which makes 1093 with the money.
    EXPECT_DOUBLE_EQ(MyUtil::GetTotalMoney(), 1000.0 + 50.0 + 20.0 + 20.0 + 3.0);
}

TEST_F(MyUtilTest, MiningPowerAddsEnchantSteps) {
    Player_DB players;
    // After the row name and index come a mining power of 10 and an enchant step of 2.5, the two
    // numbers the result below depends on.
    const std::vector<std::string> row{"Pickaxe_01", "1",    "10", "2.5", "100,90", "0",
                                       "0",          "Pick", "0",  "10",  "-1"};
    players.AddRowGeneric(row);
    // Set takes both tables, so the current config is passed along to stay in use beside the new
    // player table.
    G2U::Set(players, *G2U::_Config_DB);
    UserMgr& p = MakeProfile();
    p._PickaxeDataList[0]._EnchantCount = 3;
    // Three enchants add three steps to the base: 10 + 3 x 2.5 = 17.5.
    EXPECT_FLOAT_EQ(MyUtil::GetMiningPower("Pickaxe_01"), 17.5f);
    EXPECT_EQ(MyUtil::GetMyPickaxeData("Pickaxe_02"), nullptr);
    // Comparing addresses shows that the result is the profile's own entry and not a copy, so a
    // change made through it reaches the profile.
    EXPECT_EQ(&MyUtil::GetCurrentPickaxeData(), &p._PickaxeDataList[0]);
}

TEST_F(MyUtilTest, RandomBuffTimesFollowTheirType) {
    std::set<int> seen;
    // The type is random, so the loop has to run long enough to meet all five. If they are equally
    // likely, a given type stays away for 300 draws with a chance of 0.8^300, about 1 in 10^29.
    for (int i = 0; i < 300; ++i) {
        const MyBuffData b = MyUtil::MakeRandomBuffData();
        seen.insert(static_cast<int>(b._BuffType));
        if (b._BuffType == MyBuffType::FreeSellCharge) {
            EXPECT_EQ(b._LateBuffTime, 900);
        } else if (b._BuffType == MyBuffType::NoStress) {
            EXPECT_EQ(b._LateBuffTime, 300);
        } else {
            EXPECT_EQ(b._LateBuffTime, 600);
        }
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(MyUtilTest, CurrentBuffComesFromTheBuffHolder) {
    EXPECT_FALSE(MyUtil::CheckCurrentBuff(MyBuffType::NoStress));
    // The buff is asked for through this callback, so replacing it changes the answer. Only the
    // type it returns counts as current, and any other type is still refused.
    MainSceneLink::currentBuff = [] { return std::optional<MyBuffType>(MyBuffType::NoStress); };
    EXPECT_TRUE(MyUtil::CheckCurrentBuff(MyBuffType::NoStress));
    EXPECT_FALSE(MyUtil::CheckCurrentBuff(MyBuffType::MoveSpeedUp));
}

TEST_F(MyUtilTest, LocalisedTextFillsPlaceholdersAndReportsMissingTerms) {
    const auto csv = dir / "terms.csv";
    // The first row is quoted because its text contains a comma. The second has a key but blank
    // translations, which is a different case from a key that is not there at all.
    std::ofstream(csv) << "term,ko,en\n"
                          "One,\"{value} and {0}, {1}\",\"{value} and {0}, {1}\"\n"
                          "Empty,,\n";
    UseTerms(csv);
    // The first argument fills both {value} and {0}. A placeholder without an argument, here {1},
    // stays in the text as written.
    EXPECT_EQ(MyUtil::GetLocalizeTextWithKey("One", "x"), "x and x, {1}");
    EXPECT_EQ(MyUtil::GetLocalizeTextWithKey("One", "x", "y"), "x and x, y");
    platform::LogCapture log;
    // A blank translation is treated like an absent key: the caller gets the key followed by the
    // notice, not an empty string.
    EXPECT_EQ(MyUtil::GetLocalizeTextWithKey("Empty"), "Empty: 번역 키가 없습니다.");
    EXPECT_EQ(MyUtil::GetLocalizeTextWithKey("Gone"), "Gone: 번역 키가 없습니다.");
    EXPECT_TRUE(log.Has("Gone: 번역 키가 없습니다."));
}

TEST_F(MyUtilTest, ACountOfOneTakesTheSingularFormWhereTheTableHasOne) {
    const auto csv = dir / "terms.csv";
    // The singular form sits under the same key with _One added. Coins has no such row, so a count
    // of 1 falls back to its plain form.
    std::ofstream(csv) << "term,ko,en\n"
                          "Count,{0}개,{0} things\n"
                          "Count_One,{0}개,{0} thing\n"
                          "Coins,{0}개,{0} BTC\n";
    UseTerms(csv);
    struct Case {
        const char* term;
        double count;
        const char* number;
        const char* text;
    };
    // The count picks the form and the number text only fills the placeholder. Just 1.0 takes the
    // singular, while 0 and 1.5 read as plurals.
    for (const Case& c : {Case{"Count", 1.0, "1", "1 thing"}, Case{"Count", 2.0, "2", "2 things"},
                          Case{"Count", 0.0, "0", "0 things"},
                          Case{"Count", 1.5, "1.5", "1.5 things"},
                          Case{"Count", 1000.0, "1,000", "1,000 things"},
                          Case{"Coins", 1.0, "1", "1 BTC"}}) {
        platform::LogCapture log;
        EXPECT_EQ(MyUtil::GetCountTextWithKey(c.term, c.count, c.number), c.text)
            << c.term << " " << c.count;
        // A term without a singular form is no missing term.
        EXPECT_FALSE(log.HasPart("번역 키가 없습니다")) << c.term;
    }
}

TEST_F(MyUtilTest, EveryCrystalCountReadsInTheSingularForOneCrystal) {
    struct Case {
        const char* term;
        double count;
        const char* english;
        const char* korean;
    };
    for (const Case& c : {Case{"Crystal_Count_01", 1.0, "1 crystal", "1개"},
                          Case{"Crystal_Count_01", 2.0, "2 crystals", "2개"},
                          Case{"Crystal_01", 1.0, "1 crystal", "크리스탈 1개"},
                          Case{"Crystal_01", 300.0, "300 crystals", "크리스탈 300개"},
                          Case{"Cost_01", 1.0, "Entry: 1 crystal", "입장료 크리스탈 1개"},
                          Case{"Cost_01", 10.0, "Entry: 10 crystals", "입장료 크리스탈 10개"},
                          Case{"Ads_Alert_01", 1.0, "Ad reward: 1 crystal!",
                               "광고 보상으로 크리스탈 1개를 받았습니다!"}}) {
        const std::string number = MyUtil::ConvertDoubleToCommaStr(c.count, MyNumType::NoPoint);
        // The language is switched between two calls with the same arguments, so each case checks
        // both translations. In Korean only the number changes between one and many.
        engine.Localize().SetLanguage(platform::Language::English);
        EXPECT_EQ(MyUtil::GetCountTextWithKey(c.term, c.count, number), c.english);
        engine.Localize().SetLanguage(platform::Language::Korean);
        EXPECT_EQ(MyUtil::GetCountTextWithKey(c.term, c.count, number), c.korean);
    }
}

TEST_F(MyUtilTest, StageBackgroundsAndNames) {
    EXPECT_EQ(MyUtil::GetBGCode(MyCoinType::BTC), "Forest");
    EXPECT_EQ(MyUtil::GetBGCode(MyCoinType::XRP), "Forest");
    EXPECT_EQ(MyUtil::GetBGCode(MyCoinType::ETH), "Cave");
    EXPECT_EQ(MyUtil::GetBGCode(MyCoinType::ETC), "Cave");
    platform::LogCapture log;
    EXPECT_FALSE(MyUtil::GetStageName(MyCoinType::XRP).empty());
    // A missing key also yields text that is not empty, so the check above would pass without a
    // StageName_XRP entry. The quiet log is what proves the name was found.
    EXPECT_FALSE(log.HasPart("StageName_XRP: "));
}

TEST_F(MyUtilTest, AlertOpensUnderTheMainUiAndIsStyledByTheAlertBox) {
    platform::GameObject& mainUI = engine.GetWorld().CreateObject("MainUI");
    MainSceneLink::mainUI = &mainUI;
    // The builder does nothing, because the test needs only an object that can be attached under
    // the main UI. The styling is observed through setAlert.
    engine.GetTemplates().Register("UI/AlertUI", [](platform::GameObject&) {});
    std::string shown;
    MyAlertType style = MyAlertType::Normal;
    MainSceneLink::setAlert = [&](platform::GameObject&, MyAlertType t, const std::string& text) {
        style = t;
        shown = text;
    };
    MyUtil::ShowAlertUI(MyAlertType::Red, "BTC");
    EXPECT_EQ(mainUI.ChildCount(), 1u);
    EXPECT_EQ(style, MyAlertType::Red);
    // The text passed to ShowAlertUI is a key, so the alert box must receive its translation.
    EXPECT_EQ(shown, MyUtil::GetLocalizeTextWithKey("BTC"));
    // The callback refers to this test's locals by reference and the link is static, so it is
    // emptied before they go out of scope.
    MainSceneLink::setAlert = nullptr;
}

}  // namespace
}  // namespace dravel::data::testing
