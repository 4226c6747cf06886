// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/MyUtil.h"

#include "data/G2U.h"
#include "data/MainSceneLink.h"
#include "data/NumberDisplay.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "platform/engine/Engine.h"
#include "platform/io/Localization.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

// Needs an existing UserMgr, since the pointer is not checked; callers that may run earlier must
// test Singleton first.
UserMgr& Profile() { return *UserMgr::Singleton; }

// The search resumes behind the inserted text, so a replacement that itself contains `from` cannot
// loop forever. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string MyUtil::ConvertDoubleToCommaStr(double value, MyNumType numType) {
    // Numbers can be shown before a profile exists; they then use the krw style.
    const MyCountryCode country = UserMgr::Singleton ? Profile()._CountryCode : MyCountryCode::krw;
    return data::ConvertDoubleToCommaStr(value, numType, country);
}

double MyUtil::ConvertCoinToMoneyPrice(MyCoinType coinType) {
    const MyCoinList* prices = MainSceneLink::coinPrices;
    // Outside the field there are no prices, so coins count as worth 0 and the profile is not
    // touched.
    if (prices == nullptr) return 0.0;
    // Holding means the price of one coin in the first list and the amount owned in the second: a
    // price of 50 and 3 coins give 150.
    return prices->Holding(coinType) * Profile()._CoinList.Holding(coinType);
}

// Without a price table the four coin terms are 0 and the total is just the profile's money.
double MyUtil::GetTotalMoney() {
    return ConvertCoinToMoneyPrice(MyCoinType::BTC) + ConvertCoinToMoneyPrice(MyCoinType::ETC) +
           ConvertCoinToMoneyPrice(MyCoinType::ETH) + ConvertCoinToMoneyPrice(MyCoinType::XRP) +
           Profile()._Money;
}

// Needs the player table loaded. A pickaxe that has no table row or is not owned has power 0.
float MyUtil::GetMiningPower(std::string_view pickaxeCode) {
    const Player_DBRow* row = G2U::_Player_DB->GetRow(pickaxeCode);
    const MyPickaxeData* owned = GetMyPickaxeData(pickaxeCode);
    if (row == nullptr || owned == nullptr) return 0.0f;
    // Linear in the enchants: base power 10, step 2 and 3 enchants give 16.
    return row->_Mining_Power + static_cast<float>(owned->_EnchantCount) * row->_Inc_Enchant_Value;
}

// Returns a pointer into the profile's own list, so writes through it change the profile; null
// when the code is not owned. With duplicate codes the first entry wins.
MyPickaxeData* MyUtil::GetMyPickaxeData(std::string_view pickaxeCode) {
    for (MyPickaxeData& p : Profile()._PickaxeDataList) {
        if (p._PickaxeCode == pickaxeCode) return &p;
    }
    return nullptr;
}

MyPickaxeData& MyUtil::GetCurrentPickaxeData() {
    // The cast turns a negative index into a huge one, so at() rejects it just like an index past
    // the end.
    return Profile()._PickaxeDataList.at(static_cast<size_t>(Profile()._CurrentPickaxeIndex));
}

MyCharData& MyUtil::GetCurrentCharData() {
    return Profile()._CharDataList.at(static_cast<size_t>(Profile()._CurrentCharIndex));
}

bool MyUtil::CheckCurrentBuff(MyBuffType buffType) {
    // Calling an empty std::function throws, so an unwired hook has to be caught here; it counts
    // as no buff.
    if (!MainSceneLink::currentBuff) return false;
    const std::optional<MyBuffType> current = MainSceneLink::currentBuff();
    return current && *current == buffType;
}

MyBuffData MyUtil::MakeRandomBuffData() {
    MyBuffData buff;
    buff._BuffType = static_cast<MyBuffType>(platform::Engine::Current().GetRandom().Range(0, 4));
    // Durations in seconds: 15 minutes for FreeSellCharge, 5 for NoStress and 10 for the others.
    switch (buff._BuffType) {
        case MyBuffType::FreeSellCharge:
            buff._LateBuffTime = 900;
            break;
        case MyBuffType::NoStress:
            buff._LateBuffTime = 300;
            break;
        default:
            buff._LateBuffTime = 600;
            break;
    }
    return buff;
}

// Dereferences the row unchecked. G2U::Load refuses a config table without row "A", but a table
// handed to G2U::Set must bring that row itself.
const Config_DBRow& MyUtil::GetConfigDB() { return *G2U::_Config_DB->GetRow("A"); }

std::string MyUtil::GetLocalizeTextWithKey(std::string_view key) {
    const std::optional<std::string> text = platform::Engine::Current().Localize().Find(key);
    // An empty translation is treated like a missing key. The message is then both logged and
    // returned, so the gap shows up in place of the text.
    if (text && !text->empty()) return *text;
    std::string missing = std::string(key) + ": 번역 키가 없습니다.";
    platform::Log::Write(missing);
    return missing;
}

std::string MyUtil::GetLocalizeTextWithKey(std::string_view key, std::string_view value) {
    std::string text = GetLocalizeTextWithKey(key);
    // Texts may mark the first value as {value} or as {0}; both forms are filled.
    ReplaceAll(text, "{value}", value);
    ReplaceAll(text, "{0}", value);
    return text;
}

std::string MyUtil::GetLocalizeTextWithKey(std::string_view key, std::string_view value1,
                                           std::string_view value2) {
    // The first value goes in through the one-value form, which leaves {1} for the second.
    std::string text = GetLocalizeTextWithKey(key, value1);
    ReplaceAll(text, "{1}", value2);
    return text;
}

std::string MyUtil::GetCountTextWithKey(std::string_view key, double count,
                                        std::string_view number) {
    std::string term(key);
    const std::string singular = term + "_One";
    // `count` only picks the term, while `number` is the text inserted. For key "Day", a count of
    // exactly 1 uses "Day_One" if that key exists; 2, or a language without the singular, stays
    // with "Day".
    if (count == 1.0 && platform::Engine::Current().Localize().Find(singular)) term = singular;
    return GetLocalizeTextWithKey(term, number);
}

std::string MyUtil::GetCoinTypeName(MyCoinType coinType) {
    return GetLocalizeTextWithKey(platform::EnumToName(coinType).value_or(""));
}

// Two backgrounds serve four coins: ETH and ETC share "Cave", while BTC and XRP get "Forest".
std::string MyUtil::GetBGCode(MyCoinType coinType) {
    return coinType == MyCoinType::ETH || coinType == MyCoinType::ETC ? "Cave" : "Forest";
}

std::string MyUtil::GetStageName(MyCoinType coinType) {
    return GetLocalizeTextWithKey("StageName_" +
                                  std::string(platform::EnumToName(coinType).value_or("")));
}

// Takes finished text; the ShowAlertUI forms take a localisation key and look it up before calling
// this.
void MyUtil::ShowAlertText(MyAlertType alertType, const std::string& text) {
    platform::GameObject* alert = SimpleScript::MakeObjectWithParent("UI/AlertUI", GetMainUI());
    if (alert != nullptr && MainSceneLink::setAlert)
        MainSceneLink::setAlert(*alert, alertType, text);
}

void MyUtil::ShowAlertUI(MyAlertType alertType, std::string_view text) {
    ShowAlertText(alertType, GetLocalizeTextWithKey(text));
}

void MyUtil::ShowAlertUI(MyAlertType alertType, std::string_view text, std::string_view value) {
    ShowAlertText(alertType, GetLocalizeTextWithKey(text, value));
}

platform::GameObject* MyUtil::GetMainUI() { return MainSceneLink::mainUI.Get(); }

platform::GameObject* MyUtil::GetWorldUI() { return MainSceneLink::worldUI.Get(); }

// Does nothing until a sender has registered its hook.
void MyUtil::SetSystemAlert(const MySystemAlertData& data) {
    if (MainSceneLink::sendSystemAlert) MainSceneLink::sendSystemAlert(data);
}

}  // namespace dravel::data
