// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "data/MyUtil.h"
#include "platform/io/Log.h"

namespace dravel::data::testing {
namespace {

using UserMgrTest = ProfileTest;

// Follows a player profile through first run, saving, loading, damage and daily use, with UserMgr
// running in a real engine. Tests prepare the "UserData" text or the random draws, call
// MakeProfile to run the first frame, and then compare the profile's fields with the stored
// preferences. A nickname separates an established profile from a first run: without one nothing
// is written under "UserData". Restart must come before another MakeProfile in the same test,
// because a second UserMgr beside a live one destroys itself.
constexpr std::chrono::seconds kFixedNow{1767225600};  // 2026-01-01 00:00:00 UTC

TEST_F(UserMgrTest, FirstRunStoresNothingUntilNicknameThenTheExactStoredForm) {
    engine.GetClock().SetWallClock([] { return std::chrono::system_clock::time_point(kFixedNow); });
    // Draws are used in the order they are queued, so these three must match the order in which a
    // new profile asks for them. The 255 shows up as FF at the end of the id.
    engine.GetRandom().Script(255);    // unique id's random part
    engine.GetRandom().Script(12345);  // _RandomRankID
    engine.GetRandom().Script(4);      // buff type: NoStress
    UserMgr& profile = MakeProfile();
    // The profile has run its first frame with its starting values, but without a nickname it is
    // not stored.
    EXPECT_FALSE(engine.Prefs().HasKey("UserData"));
    EXPECT_EQ(profile._Crystal, 5);
    EXPECT_FLOAT_EQ(profile._SellCharge, MyUtil::GetConfigDB()._Sell_Charge);

    profile._Nick = "Miner";
    profile.SaveUserData();
    const std::string coins =
        R"("_CoinList":{"_BTC_Purchase_Price":"0","_BTC_Purchase_Count":"0","_BTC":"0",)"
        R"("_ETC_Purchase_Price":"0","_ETC_Purchase_Count":"0","_ETC":"0",)"
        R"("_ETH_Purchase_Price":"0","_ETH_Purchase_Count":"0","_ETH":"0",)"
        R"("_XRP_Purchase_Price":"0","_XRP_Purchase_Count":"0","_XRP":"0"})";
    const std::string expected =
        R"({"_TocID":"English-Adroid-69554880-0-FF","_ToDay":null,"_CountryCode":"krw",)"
        R"("_Nick":"Miner","_RandomRankID":12345,"_Money":"0","_Crystal":"5",)"
        R"("_PickaxeDataList":[{"_PickaxeCode":"Pickaxe_01","_EnchantCount":0,"_Durability":-1}],)"
        R"("_CurrentPickaxeIndex":0,)"
        R"("_CharDataList":[{"_CharCode":"Char_01","_EnchantCount":0,)"
        R"("_BuffData":{"_BuffType":"NoStress","_LateBuffTime":0}}],"_CurrentCharIndex":0,)" +
        coins + R"(,"_TodayMargin":"0","_StageCoinType":"BTC"})";
    // The full text is compared, so a change in member order, number format or starting equipment
    // breaks this test, as it would alter what gets stored.
    EXPECT_EQ(engine.Prefs().GetString("UserData", ""), expected);
    EXPECT_EQ(engine.Prefs().GetString("ID", ""), "English-Adroid-69554880-0-FF");
}

TEST_F(UserMgrTest, StoredProfileLoadsBackAndAStoredIdSurvivesANewProfile) {
    UserMgr& first = MakeProfile();
    first._Nick = "가나다";
    first._Money = 0.00001;
    // Larger than 32 bits can hold, so a narrower type anywhere on the way to the store and back
    // would show.
    first._Crystal = 1234567890123;
    first._CoinList._ETC = 2.5;
    first._StageCoinType = MyCoinType::XRP;
    first.SaveUserData();
    EXPECT_NE(engine.Prefs().GetString("UserData", "").find(R"("_Money":"1E-05")"),
              std::string::npos);
    // Copied before Restart, which destroys the object that first refers to; first must not be
    // used after that.
    const std::string id = first._TocID;
    Restart();

    UserMgr& loaded = MakeProfile();
    EXPECT_EQ(loaded._Nick, "가나다");
    EXPECT_DOUBLE_EQ(loaded._Money, 0.00001);
    EXPECT_EQ(loaded._Crystal, 1234567890123);
    EXPECT_DOUBLE_EQ(loaded._CoinList._ETC, 2.5);
    EXPECT_EQ(loaded._StageCoinType, MyCoinType::XRP);
    EXPECT_EQ(loaded._TocID, id);

    // A profile without a nickname counts as none; the device id stays.
    engine.Prefs().SetString("UserData", R"({"_Nick":null,"_Money":"99"})");
    Restart();
    UserMgr& fresh = MakeProfile();
    EXPECT_FALSE(fresh.HasNick());
    // The stored 99 is not taken over: without a nickname the whole text is passed over, not just
    // the missing name.
    EXPECT_EQ(fresh._Money, 0.0);
    EXPECT_EQ(fresh._TocID, id);
}

TEST_F(UserMgrTest, UnreadableMembersKeepTheirDefaultsAndTheRestOfTheProfileLoads) {
    // Damage of several kinds in one text: money as a bare number, a margin that is no number, a
    // pickaxe with a word for its durability, an index below zero and one past the end of its
    // list. Review is a member the profile does not know.
    const std::string text =
        R"({"_TocID":"dev","_Nick":"A","_Money":100.5,"_Crystal":"77","_TodayMargin":"x",)"
        R"("_PickaxeDataList":[{"_PickaxeCode":"Pickaxe_03","_EnchantCount":2,"_Durability":9},)"
        R"({"_PickaxeCode":"Pickaxe_04","_Durability":"worn"}],"_CurrentPickaxeIndex":-2,)"
        R"("_CharDataList":[{"_CharCode":"Char_02"}],"_CurrentCharIndex":3,)"
        R"("_StageCoinType":"ETH","Review":1.5})";
    engine.Prefs().SetString("UserData", text);
    // Must listen before the profile is made, since the messages come from loading.
    platform::LogCapture log;
    UserMgr& profile = MakeProfile();

    EXPECT_EQ(profile._Nick, "A");
    EXPECT_EQ(profile._TocID, "dev");
    EXPECT_EQ(profile._Crystal, 77);
    EXPECT_EQ(profile._Money, 0.0);
    EXPECT_EQ(profile._TodayMargin, 0.0);
    EXPECT_EQ(profile._StageCoinType, MyCoinType::ETH);
    // The entry with the unreadable durability is dropped as a whole rather than kept with a
    // made-up value, while the sound entry before it stays.
    ASSERT_EQ(profile._PickaxeDataList.size(), 1u);
    EXPECT_EQ(profile._PickaxeDataList[0]._PickaxeCode, "Pickaxe_03");
    EXPECT_EQ(profile._PickaxeDataList[0]._Durability, 9);
    // Neither -2 nor, further down, 3 in a list of one entry points at anything, so both indexes
    // fall back to 0.
    EXPECT_EQ(profile._CurrentPickaxeIndex, 0);
    ASSERT_EQ(profile._CharDataList.size(), 1u);
    EXPECT_EQ(profile._CharDataList[0]._CharCode, "Char_02");
    EXPECT_EQ(profile._CurrentCharIndex, 0);

    for (const char* member : {"_Money", "_TodayMargin", "_PickaxeDataList[1]._Durability",
                               "_CurrentPickaxeIndex", "_CurrentCharIndex"}) {
        EXPECT_TRUE(log.HasPart(std::string("Stored profile: ") + member)) << member;
    }
    // An unknown member is passed over silently; it is not counted as damage.
    EXPECT_FALSE(log.HasPart("Review"));
    // The original text is kept under a second key because the next save replaces "UserData" with
    // what could be read, and the unreadable values would then be gone.
    EXPECT_EQ(engine.Prefs().GetString("UserData.corrupt-1", ""), text);
    EXPECT_EQ(engine.Prefs().GetString("UserData", ""), text) << "untouched until the next save";
}

TEST_F(UserMgrTest, EmptyListsGetTheFirstRunEntries) {
    // Empty lists are readable, but the current index 0 would point at nothing, so each list gets
    // its starting entry while the rest of the profile is kept.
    engine.Prefs().SetString(
        "UserData", R"({"_Nick":"A","_Crystal":"5","_PickaxeDataList":[],"_CharDataList":[]})");
    UserMgr& profile = MakeProfile();
    EXPECT_TRUE(profile.HasNick());
    ASSERT_EQ(profile._PickaxeDataList.size(), 1u);
    EXPECT_EQ(profile._PickaxeDataList[0]._PickaxeCode, "Pickaxe_01");
    ASSERT_EQ(profile._CharDataList.size(), 1u);
    EXPECT_EQ(profile._CharDataList[0]._CharCode, "Char_01");
}

TEST_F(UserMgrTest, UnreadableTextsAreKeptAsideTheLatestFewNeverOverwrittenByTheNext) {
    // Four kinds of failure: no JSON at all, an array in place of an object, a nickname of the
    // wrong type and a text cut short. There are four because three are kept, so the last one has
    // to push the first out.
    const std::vector<std::string> broken{"{not json", "[1,2]", R"({"_Nick":5})", "{cut"};
    for (const std::string& text : broken) {
        // On the first pass there is no profile and this just steps the engine. Later it removes
        // the previous one, and the new text is set after that, so the old profile is gone before
        // the text arrives.
        Restart();
        engine.Prefs().SetString("UserData", text);
        platform::LogCapture log;
        UserMgr& profile = MakeProfile();
        EXPECT_FALSE(profile.HasNick()) << text;
        EXPECT_EQ(engine.Prefs().GetString("UserData", ""), text);
        EXPECT_TRUE(log.HasPart("kept under UserData.corrupt-1")) << text;
    }
    // The newest text is under 1 and older ones move up by one each time. After the fourth, "{not
    // json" has dropped off the end.
    EXPECT_EQ(engine.Prefs().GetString("UserData.corrupt-1", ""), "{cut");
    EXPECT_EQ(engine.Prefs().GetString("UserData.corrupt-2", ""), R"({"_Nick":5})");
    EXPECT_EQ(engine.Prefs().GetString("UserData.corrupt-3", ""), "[1,2]");
    EXPECT_FALSE(engine.Prefs().HasKey("UserData.corrupt-4"));
}

TEST_F(UserMgrTest, MoneyNearTheLargestDoubleIsStoredSoThatTheProfileReadsBack) {
    UserMgr& first = MakeProfile();
    first._Nick = "Rich";
    // Rounding this value to fifteen digits in the usual way gives 1.79769313486232E+308, which is
    // above the largest double and could not be read back.
    first._Money = std::numeric_limits<double>::max();
    first._CoinList._BTC = -std::numeric_limits<double>::max();
    first.SaveUserData();
    Restart();
    platform::LogCapture log;
    UserMgr& loaded = MakeProfile();
    EXPECT_EQ(loaded._Nick, "Rich");
    // 1e294 is one unit in the fifteenth digit at this size, so the stored text may lose the
    // digits after it but no more.
    EXPECT_NEAR(loaded._Money, std::numeric_limits<double>::max(), 1e294);
    EXPECT_NEAR(loaded._CoinList._BTC, -std::numeric_limits<double>::max(), 1e294);
    EXPECT_FALSE(log.HasPart("Stored profile"));
}

TEST_F(UserMgrTest, CoinsCrystalsMarginAndDailyReset) {
    UserMgr& p = MakeProfile();
    p.GetCoin(MyCoinType::ETC, 0.5);
    EXPECT_DOUBLE_EQ(p._CoinList._ETC, 0.5);
    EXPECT_DOUBLE_EQ(p._CoinList._ETH, 0.0);

    p._Crystal = 7;
    // A refused payment must leave the balance untouched, while spending exactly what is there is
    // allowed and ends at 0.
    EXPECT_FALSE(p.SubCrystal(8));
    EXPECT_EQ(p._Crystal, 7);
    EXPECT_TRUE(p.SubCrystal(7));
    EXPECT_EQ(p._Crystal, 0);

    // SetMargin adds to the day's margin instead of replacing it: 10.5 - 3.0 = 7.5.
    p.SetMargin(10.5);
    p.SetMargin(-3.0);
    EXPECT_DOUBLE_EQ(p._TodayMargin, 7.5);
    // A second, fully worn pickaxe shows that the reset goes through the list and gives each entry
    // the durability of its own table row, not just the first.
    p._PickaxeDataList.push_back({"Pickaxe_04", 2, 0});
    p.ResetDailyData();
    EXPECT_EQ(p._TodayMargin, 0.0);
    EXPECT_EQ(p._PickaxeDataList[0]._Durability,
              G2U::_Player_DB->GetRow("Pickaxe_01")->_Durability);
    EXPECT_EQ(p._PickaxeDataList[1]._Durability,
              G2U::_Player_DB->GetRow("Pickaxe_04")->_Durability);
}

TEST_F(UserMgrTest, EstablishedProfileIsSavedOnPauseAndQuitAndACopyDestroysItself) {
    UserMgr& p = MakeProfile();
    engine.SendApplicationPause(true);
    EXPECT_FALSE(engine.Prefs().HasKey("UserData"));  // first run: nothing yet
    p._Nick = "Miner";
    p.GetCoin(MyCoinType::BTC, 0.25);
    engine.SendApplicationPause(true);
    EXPECT_NE(engine.Prefs().GetString("UserData", "").find(R"("_BTC":"0.25")"), std::string::npos);
    // Another 0.25 makes the total 0.5, so the check after Quit cannot be met by the text the
    // pause stored.
    p.GetCoin(MyCoinType::BTC, 0.25);
    engine.Quit();
    EXPECT_NE(engine.Prefs().GetString("UserData", "").find(R"("_BTC":"0.5")"), std::string::npos);

    auto& copy = engine.GetWorld().CreateObject("Copy").AddComponent<UserMgr>();
    // The handle is taken before the step, because the copy destroys itself during it and the
    // reference is then no longer valid.
    const platform::ObjectId copyId = copy.ObjectHandle();
    engine.Step();
    EXPECT_EQ(UserMgr::Singleton, &p);
    EXPECT_EQ(engine.GetWorld().Find(copyId), nullptr);
}

TEST_F(UserMgrTest, EstablishedProfileIsSavedEvery30SecondsOfPlayAndOnlyWhenChanged) {
    UserMgr& p = MakeProfile();
    // Runs past one full interval, so the missing text is due to the missing nickname and not to
    // the time.
    engine.RunSeconds(31.0);
    EXPECT_FALSE(engine.Prefs().HasKey("UserData")) << "a first-run profile is never stored";

    p._Nick = "Miner";
    engine.RunSeconds(30.0);
    ASSERT_TRUE(engine.Prefs().HasKey("UserData"));
    // About 61 seconds have been played here. The 25 that follow end near 86, short of the save
    // due at 90, and the next 6 carry the profile past it.
    p.GetCoin(MyCoinType::ETH, 1.5);
    engine.RunSeconds(25.0);
    EXPECT_EQ(engine.Prefs().GetString("UserData", "").find(R"("_ETH":"1.5")"), std::string::npos);
    engine.RunSeconds(6.0);
    EXPECT_NE(engine.Prefs().GetString("UserData", "").find(R"("_ETH":"1.5")"), std::string::npos);

    const auto written = std::filesystem::last_write_time(engine.Prefs().File());
    // Two further intervals pass with nothing changed, and the unchanged file time shows that the
    // file was not written at all, not merely rewritten with equal text.
    engine.RunSeconds(61.0);
    EXPECT_EQ(std::filesystem::last_write_time(engine.Prefs().File()), written);
}

}  // namespace
}  // namespace dravel::data::testing
