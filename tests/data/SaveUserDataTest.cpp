// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "data/NumberText.h"
#include "data/SaveUserData.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"

namespace dravel::data {
namespace {

using platform::FromJson;
using platform::ToJson;

// Pins the JSON text of a stored profile in both directions. Character and SampleProfile build a
// filled profile, which one test writes and compares with the exact text and another writes and
// reads back. Further tests write a default profile, read a hand-written text with reordered,
// missing and numeric members, and feed in texts that must be refused. The tests call ToJson and
// FromJson directly and share no state, so they can run in any order.
MyCharData Character(std::string code, MyBuffType buff, std::int32_t seconds) {
    MyCharData character;
    character._CharCode = std::move(code);
    character._BuffData._BuffType = buff;
    character._BuffData._LateBuffTime = seconds;
    return character;
}

SaveUserData SampleProfile() {
    SaveUserData profile;
    profile._TocID = "Korean-Adroid-5F3A2B1C-1E8480-3B9AC9FF";
    profile._ToDay = "17";
    profile._Nick = "\xEA\xB4\x91\xEB\xB6\x80<\"1\">";  // 광부<"1">
    profile._RandomRankID = 123456789;
    profile._Money = FormatGeneral(1234567.5);
    profile._Crystal = "42";
    // The profile's list takes what GetDectryption returns, not the MyPickaxeData records
    // themselves. A durability of -1 has to survive as a plain negative number.
    profile._PickaxeDataList = {MyPickaxeData{"Pickaxe_01", 0, -1}.GetDectryption(),
                                MyPickaxeData{"Pickaxe_02", 3, 250}.GetDectryption()};
    profile._CurrentPickaxeIndex = 1;
    profile._CharDataList = {
        Character("Char_01", MyBuffType::NoStress, 0).GetDectryption(),
        Character("Char_02", MyBuffType::FreeSellCharge, 900).GetDectryption()};
    MyCoinList coins;
    // Small enough to switch to exponent form: the stored text must be "1E-05", not "0.00001". The
    // _ETC and _XRP amounts are not set here, so their defaults show up as "0".
    coins._BTC = 0.00001;
    coins._ETH_Purchase_Price = 150000;
    coins._ETH_Purchase_Count = 2.5;
    coins._ETH = 2.5;
    profile._CoinList = coins.GetString();
    profile._TodayMargin = FormatGeneral(-1500);
    profile._StageCoinType = MyCoinType::ETH;
    return profile;
}

// The pieces join into one text without any blanks, because it is compared character by character
// as the _CoinList part of a default profile.
constexpr std::string_view kZeroCoins =
    R"({"_BTC_Purchase_Price":"0","_BTC_Purchase_Count":"0","_BTC":"0",)"
    R"("_ETC_Purchase_Price":"0","_ETC_Purchase_Count":"0","_ETC":"0",)"
    R"("_ETH_Purchase_Price":"0","_ETH_Purchase_Count":"0","_ETH":"0",)"
    R"("_XRP_Purchase_Price":"0","_XRP_Purchase_Count":"0","_XRP":"0"})";

TEST(SaveUserData, StoredTextIsExactlyTheProfileForm) {
    // Comparing the whole text fixes member order, the absence of blanks and the kind of each
    // value. Money, crystals and coins are quoted numbers, counts and indexes are bare, and
    // enumerations are stored by name.
    EXPECT_EQ(
        ToJson(SampleProfile()),
        R"({"_TocID":"Korean-Adroid-5F3A2B1C-1E8480-3B9AC9FF","_ToDay":"17",)"
        R"("_CountryCode":"krw","_Nick":"\uAD11\uBD80\u003C\"1\">","_RandomRankID":123456789,)"
        R"("_Money":"1234567.5","_Crystal":"42","_PickaxeDataList":[)"
        R"({"_PickaxeCode":"Pickaxe_01","_EnchantCount":0,"_Durability":-1},)"
        R"({"_PickaxeCode":"Pickaxe_02","_EnchantCount":3,"_Durability":250}],)"
        R"("_CurrentPickaxeIndex":1,"_CharDataList":[)"
        R"({"_CharCode":"Char_01","_EnchantCount":0,)"
        R"("_BuffData":{"_BuffType":"NoStress","_LateBuffTime":0}},)"
        R"({"_CharCode":"Char_02","_EnchantCount":0,)"
        R"("_BuffData":{"_BuffType":"FreeSellCharge","_LateBuffTime":900}}],)"
        R"("_CurrentCharIndex":0,"_CoinList":{"_BTC_Purchase_Price":"0",)"
        R"("_BTC_Purchase_Count":"0","_BTC":"1E-05","_ETC_Purchase_Price":"0",)"
        R"("_ETC_Purchase_Count":"0","_ETC":"0","_ETH_Purchase_Price":"150000",)"
        R"("_ETH_Purchase_Count":"2.5","_ETH":"2.5","_XRP_Purchase_Price":"0",)"
        R"("_XRP_Purchase_Count":"0","_XRP":"0"},"_TodayMargin":"-1500",)"
        R"("_StageCoinType":"ETH"})");
}

TEST(SaveUserData, ProfileWithoutDayOrNickWritesNullForBoth) {
    // An unset day or nickname is written as null rather than left out, and empty lists appear as
    // [].
    EXPECT_EQ(ToJson(SaveUserData{}),
              std::string(R"({"_TocID":"","_ToDay":null,"_CountryCode":"krw","_Nick":null,)"
                          R"("_RandomRankID":0,"_Money":"0","_Crystal":"0","_PickaxeDataList":[],)"
                          R"("_CurrentPickaxeIndex":0,"_CharDataList":[],"_CurrentCharIndex":0,)"
                          R"("_CoinList":)") +
                  std::string(kZeroCoins) + R"(,"_TodayMargin":"0","_StageCoinType":"BTC"})");
}

TEST(SaveUserData, StoredTextReadsBackToTheSameProfile) {
    const SaveUserData profile = SampleProfile();
    std::string error;
    // A failed read gives an empty optional, which never equals a profile, so this one comparison
    // also catches a refusal and then prints the reason.
    EXPECT_EQ(FromJson<SaveUserData>(ToJson(profile), error), profile) << error;
}

TEST(SaveUserData, ReadsProfilesInAnyMemberOrderWithEnumerationNumbers) {
    // Members come out of order, _Version is unknown to the profile, and enumerations may be
    // numbers: _CountryCode 2 must read as usd and _BuffType 4 as NoStress.
    const std::string text = R"({
        "_StageCoinType": "XRP", "_Version": 3, "_Crystal": "7", "_Nick": null,
        "_CharDataList": [{"_BuffData": {"_LateBuffTime": 300, "_BuffType": 4}, "_CharCode": "Char_02"}],
        "_CountryCode": 2, "_TocID": "id", "_Money": "1E-05",
        "_PickaxeDataList": [{"_Durability": -1, "_PickaxeCode": "Pickaxe_01"}] })";
    std::string error;
    const std::optional<SaveUserData> profile = FromJson<SaveUserData>(text, error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->_StageCoinType, MyCoinType::XRP);
    EXPECT_EQ(profile->_CountryCode, MyCountryCode::usd);
    EXPECT_EQ(profile->_Nick, std::nullopt);
    // _ToDay is absent from the text while _Nick is an explicit null; both must end up unset.
    EXPECT_EQ(profile->_ToDay, std::nullopt);
    EXPECT_EQ(profile->_TocID, "id");
    EXPECT_EQ(ParseGeneral(profile->_Money), 0.00001);
    EXPECT_EQ(profile->_Crystal, "7");
    ASSERT_EQ(profile->_CharDataList.size(), 1u);
    EXPECT_EQ(profile->_CharDataList[0]._CharCode, "Char_02");
    EXPECT_EQ(profile->_CharDataList[0]._BuffData._BuffType, MyBuffType::NoStress);
    EXPECT_EQ(profile->_CharDataList[0]._BuffData._LateBuffTime, 300);
    ASSERT_EQ(profile->_PickaxeDataList.size(), 1u);
    EXPECT_EQ(profile->_PickaxeDataList[0]._Durability, -1);
    // _EnchantCount is missing from the stored pickaxe, so it keeps its default. The same goes for
    // the coin list and the margin below.
    EXPECT_EQ(profile->_PickaxeDataList[0]._EnchantCount, 0);
    EXPECT_EQ(profile->_CoinList, MyCoinList::MyString{});
    EXPECT_EQ(profile->_TodayMargin, "0");
}

TEST(SaveUserData, DamagedProfileTextIsRefused) {
    std::string error;
    // The crystal count must be quoted; a bare 42 is refused even though it is a number. The error
    // names the member first and then the problem.
    EXPECT_FALSE(FromJson<SaveUserData>(R"({"_Nick":"a","_Crystal":42})", error));
    EXPECT_EQ(error, "_Crystal: expected a string");
    EXPECT_FALSE(FromJson<SaveUserData>(R"({"_Nick":"a","_StageCoinType":"DOGE"})", error));
    EXPECT_EQ(error, "_StageCoinType: not a member of the enumeration");
    // The text breaks off after a comma. Just the refusal is checked here, not the wording of the
    // error.
    EXPECT_FALSE(FromJson<SaveUserData>(R"({"_Nick":"a",)", error));
}

}  // namespace
}  // namespace dravel::data
