// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// The shipped designer tables and localisation texts: they load cleanly, keep
// the shop displays in range, and name every term the game looks up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "data/CsvReader.h"
#include "data/G2U.h"
#include "data/MyEnums.h"
#include "data/NumberText.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

// Loads the shipped tables once for the suite and checks their numbers as game balance: order,
// steady growth, shop bar limits and the pace of earning. The table tests read rows through the
// shared G2U tables, so each first asserts that loading succeeded. The localisation test parses
// its CSV file itself and compares the terms there with a fixed list and with names taken from the
// coins and the player table.
const std::filesystem::path kAssets = DRAVEL_ASSET_DIR;

// Binary mode hands the parser the bytes unchanged, line ends included. A file that cannot be
// opened gives an empty text.
std::string ReadAsset(const std::filesystem::path& path) {
    std::ifstream in(kAssets / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pads to two digits: 2 gives "Pickaxe_02" and 10 gives "Pickaxe_10".
std::string Code(std::string_view prefix, int number) {
    return std::string(prefix) + (number < 10 ? "0" : "") + std::to_string(number);
}

class DesignerDataTest : public ::testing::Test {
  protected:
    // The capture lives only while the tables load; its lines are copied out so that a later test
    // can require that there were none.
    static void SetUpTestSuite() {
        platform::LogCapture log;
        loaded = G2U::Load(kAssets);
        loadLog = log.Lines();
    }
    // The tables are shared through G2U, so they are dropped once the suite's last test is done.
    static void TearDownTestSuite() { G2U::Reset(); }

    // Dereferences the lookup directly, so the tables must be loaded and the code must exist.
    static const Player_DBRow& Row(std::string_view prefix, int number) {
        return *G2U::_Player_DB->GetRow(Code(prefix, number));
    }

    static inline bool loaded = false;
    static inline std::vector<std::string> loadLog;
};

TEST_F(DesignerDataTest, TablesLoadAllTwentyOneRowsInIdentifierOrderWithoutFaults) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loadLog, std::vector<std::string>{});
    ASSERT_EQ(G2U::_Config_DB->Rows.size(), 1u);
    const Player_DB& players = *G2U::_Player_DB;
    ASSERT_EQ(players.Rows.size(), 20u);
    // The first ten rows are pickaxes and the rest characters, and _index counts from 1. At i =
    // 11, a row name ending in "02" needs the _Name "CharName_02" and the _index 12.
    for (size_t i = 0; i < players.Rows.size(); ++i) {
        const std::string& name = players.rowNames[i];
        const bool pickaxe = i < 10;
        EXPECT_EQ(players.Rows[i]._Name,
                  (pickaxe ? "PickaxeName_" : "CharName_") + name.substr(name.size() - 2));
        EXPECT_EQ(players.Rows[i]._index, static_cast<int>(i) + 1);
    }
}

TEST_F(DesignerDataTest, PickaxesGrowStronglyAndStayOnTheShopBar) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Row("Pickaxe_", 1)._Cost, 0);
    EXPECT_EQ(Row("Pickaxe_", 1)._Durability, -1);
    for (int n = 1; n <= 10; ++n) {
        const Player_DBRow& row = Row("Pickaxe_", n);
        SCOPED_TRACE(Code("Pickaxe_", n));
        ASSERT_EQ(row._Enchant_Probability.size(), 5u);
        ASSERT_EQ(row._Enchant_Cost.size(), 5u);
        // The bar shows power / 15 and holds every base power; each enchant
        // adds a fifth of it on every step of the ladder.
        EXPECT_LE(row._Mining_Power, 15.0f);
        // A base power of 10 needs an enchant value of 2. The tolerance absorbs float rounding.
        EXPECT_NEAR(row._Inc_Enchant_Value, 0.2f * row._Mining_Power, 1e-4f);
        for (size_t step = 0; step < 5; ++step) {
            EXPECT_GT(row._Enchant_Probability[step], 0);
            EXPECT_LE(row._Enchant_Probability[step], 100);
            // Step 0 has nothing before it. From there on the chance must strictly fall and the
            // cost strictly rise.
            if (step > 0) {
                EXPECT_LT(row._Enchant_Probability[step], row._Enchant_Probability[step - 1]);
                EXPECT_GT(row._Enchant_Cost[step], row._Enchant_Cost[step - 1]);
            }
        }
        if (n == 1) continue;
        const Player_DBRow& lower = Row("Pickaxe_", n - 1);
        EXPECT_GT(row._Mining_Power, lower._Mining_Power);
        EXPECT_GT(row._Cost, lower._Cost);
        // The first pickaxe's -1 is no lower bound worth comparing with, as a durability of 0
        // would pass it. The second is therefore held to more than 0, and later ones to more than
        // their predecessor.
        EXPECT_GT(row._Durability, n == 2 ? 0 : lower._Durability);
    }
}

// The bars turn into plain limits: mining speed may reach 10, and walking speed 12, since 12 ×
// 1.25 / 15 is exactly 1. Speeds and costs must strictly rise from one character to the next.
TEST_F(DesignerDataTest, CharactersGetFasterAndDearerWithinTheShopBars) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Row("Char_", 1)._Cost, 0);
    for (int n = 1; n <= 10; ++n) {
        const Player_DBRow& row = Row("Char_", n);
        SCOPED_TRACE(Code("Char_", n));
        EXPECT_GT(row._Mining_Speed, 0.0f);
        EXPECT_LE(row._Mining_Speed / 10.0f, 1.0f);
        // Even with the MoveSpeedUp buff (+25 %) the walk stays below the bar's top.
        EXPECT_LE(row._Move_Speed * 1.25f / 15.0f, 1.0f);
        if (n == 1) continue;
        const Player_DBRow& previous = Row("Char_", n - 1);
        EXPECT_GT(row._Mining_Speed, previous._Mining_Speed);
        EXPECT_GT(row._Move_Speed, previous._Move_Speed);
        EXPECT_GT(row._Cost, previous._Cost);
    }
}

TEST_F(DesignerDataTest, NewPlayerAffordsTheSecondPickaxeSoonButNotTheLastForDays) {
    ASSERT_TRUE(loaded);
    const float sellCharge = G2U::_Config_DB->GetRow("A")->_Sell_Charge;
    // A hit is worth power × U(0.2, 1) crystals of money, 0.6 × power on average;
    // a character mines about 70 % of the time and walks to rocks otherwise.
    const auto crystalsPerHit = [&](const Player_DBRow& pickaxe) {
        // The sale charge comes off the average: power 2 at a charge of 0.05 gives 0.6 × 2 × 0.95
        // = 1.14 crystals a hit.
        return 0.6 * pickaxe._Mining_Power * (1.0 - sellCharge);
    };
    // Mining speed counts as hits a second, so a speed of 1 makes 60 × 0.7 = 42 hits a minute.
    const double hitsPerMinute = 60.0 * Row("Char_", 1)._Mining_Speed * 0.7;
    // The leading 5 is the starting balance. With speed 1, power 1 and a charge of 0.05 the sum is
    // 5 + 5 × 42 × 0.57 = 124.7.
    const double afterFiveMinutes = 5 + 5 * hitsPerMinute * crystalsPerHit(Row("Pickaxe_", 1));
    EXPECT_GE(afterFiveMinutes, Row("Pickaxe_", 2)._Cost);

    // Pickaxes wear per hit and are restored daily: a whole day's wear of every
    // lower pickaxe is not enough for the last one.
    double oneDayOfWear = 0;
    // Starts at 2 because the first pickaxe's durability of -1 would subtract from the sum, and
    // stops before the pickaxe being priced.
    for (int n = 2; n <= 9; ++n)
        oneDayOfWear += Row("Pickaxe_", n)._Durability * crystalsPerHit(Row("Pickaxe_", n));
    EXPECT_GT(Row("Pickaxe_", 10)._Cost, oneDayOfWear);
}

TEST_F(DesignerDataTest, SettingsRowHoldsUsableRangesAndPrices) {
    ASSERT_TRUE(loaded);
    const Config_DBRow& row = *G2U::_Config_DB->GetRow("A");
    EXPECT_EQ(row._Sell_Charge, 0.05f);
    // Accepts "3~6" or "0.5~1.5": at most one decimal, and no spaces, because regex_match has to
    // cover the whole text.
    const std::regex range(R"((\d+(?:\.\d)?)~(\d+(?:\.\d)?))");
    for (const std::string* text :
         {&row._User_Max_Count, &row._User_Spawn_Time, &row._User_Hide_Count, &row._Stone_Max_Count,
          &row._Stone_Spawn_Time}) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(*text, match, range)) << *text;
        EXPECT_GT(*ParseGeneral(match[1].str()), 0.0) << *text;
        // Equal ends are allowed, so "3~3" would pass.
        EXPECT_LE(*ParseGeneral(match[1].str()), *ParseGeneral(match[2].str())) << *text;
    }
    EXPECT_GT(row._Instance_Stage_Cost, 0);
    EXPECT_GT(row._Char_ResetBuff_Cost, 0);
}

TEST_F(DesignerDataTest, LocalisationNamesEveryTermInBothLanguagesWithTheSamePlaceholders) {
    ASSERT_TRUE(loaded);
    std::string error;
    const std::optional<CsvRows> rows = CsvReader::Parse(ReadAsset("localization.csv"), error);
    ASSERT_TRUE(rows) << error;
    ASSERT_FALSE(rows->empty());
    EXPECT_EQ(rows->front(), (std::vector<std::string>{"term", "ko", "en"}));

    const std::regex placeholder(R"(\{(?:\d+|value)\})");
    // Collects into a set, so the two languages may order or repeat their placeholders
    // differently, but neither may have one the other lacks.
    const auto placeholders = [&](const std::string& text) {
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    std::map<std::string, std::vector<std::string>> terms;
    // Row 0 is the header. The width is asserted before the language columns are indexed.
    for (size_t i = 1; i < rows->size(); ++i) {
        const std::vector<std::string>& row = (*rows)[i];
        ASSERT_EQ(row.size(), 3u) << row.front();
        // emplace refuses a key that is already there, which is how a repeated term is noticed.
        EXPECT_TRUE(terms.emplace(row[0], row).second) << "twice: " << row[0];
        EXPECT_FALSE(row[1].empty()) << row[0];
        EXPECT_FALSE(row[2].empty()) << row[0];
        EXPECT_EQ(placeholders(row[1]), placeholders(row[2])) << row[0];
    }

    std::vector<std::string> needed = {
        "Exchange_Err_01",
        "Exchange_Err_02",
        "Exchange_Err_04",
        "Exchange_Done_01",
        "Str_Err_01",
        "Str_Err_02",
        "Str_Err_03",
        "FreeBoard_Err_01",
        "Wait_01",
        "No_Durability_01",
        "No_Durability_02",
        "Enchant_02",
        "CharBuff_01",
        "GameSave_01",
        "SystemAlert_01",
        "SystemAlert_02",
        "SystemAlert_03",
        "SystemAlert_04",
        "Crystal_01",
        "Nick_01",
        "UseCoupon_01",
        "UseCoupon_02",
        "UseCoupon_03",
        "Toc_Alert_01",
        "Toc_Alert_02",
        "Ads_Alert_01",
        "LateTime_01",
        "Cost_01",
        "Crystal_Count_01",
        "\xEC\x88\x98\xEC\x88\x98\xEB\xA3\x8C \xEC\x97\x86\xEC\x9D\x8C" /* 수수료 없음 */,
        "{0} \xEC\xA0\x81\xEC\x9A\xA9" /* {0} 적용 */};
    // Each coin needs three terms; one named BTC needs "BTC", "StageName_BTC" and
    // "Coin_Count_BTC".
    for (const auto& coin : kMyCoinTypeNames) {
        needed.emplace_back(coin.name);
        needed.push_back("StageName_" + std::string(coin.name));
        needed.push_back("Coin_Count_" + std::string(coin.name));
    }
    // The _Name of a player row is itself a term to look up, so a new row needs its localisation
    // line too.
    for (const Player_DBRow& row : G2U::_Player_DB->Rows) needed.push_back(row._Name);
    for (const std::string& term : needed)
        EXPECT_TRUE(terms.count(term)) << "missing term " << term;

    // Terms filled with values carry the placeholder that their callers fill.
    for (const std::string term :
         {"Cost_01", "Cost_01_One", "LateTime_01", "Ads_Alert_01", "Ads_Alert_01_One", "Crystal_01",
          "Crystal_01_One", "Crystal_Count_01", "Crystal_Count_01_One", "Nick_01",
          "SystemAlert_01", "{0} \xEC\xA0\x81\xEC\x9A\xA9"}) {
        // Column 2 is the English text; the loop over the rows already compared its placeholders
        // with the Korean ones. The sets must be equal, so an extra placeholder fails as well as a
        // lacking one.
        EXPECT_EQ(placeholders(terms[term][2]), std::set<std::string>{"{0}"}) << term;
    }
    // These three terms take two values, so both numbers must appear.
    for (const std::string term : {"SystemAlert_02", "SystemAlert_03", "SystemAlert_04"}) {
        EXPECT_EQ(placeholders(terms[term][2]), (std::set<std::string>{"{0}", "{1}"})) << term;
    }
}

}  // namespace
}  // namespace dravel::data
