// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/UserMgr.h"

#include <charconv>

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/NumberText.h"
#include "data/SimpleScript.h"
#include "platform/engine/Engine.h"
#include "platform/io/JsonReader.h"
#include "platform/io/JsonWriter.h"
#include "platform/io/Log.h"
#include "platform/io/PreferenceStore.h"

namespace dravel::data {
namespace {

platform::PreferenceStore& Prefs() { return platform::Engine::Current().Prefs(); }

std::optional<std::int64_t> ParseCrystal(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

UserMgr::~UserMgr() {
    if (Singleton == this) Singleton = nullptr;
}

void UserMgr::Awake() {
    if (Singleton != nullptr && Singleton != this) {
        engine().GetWorld().Destroy(gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
    Singleton = this;
    LoadUserData();
}

void UserMgr::Start() {
    if (Singleton != this) return;
    _SellCharge = MyUtil::GetConfigDB()._Sell_Charge;
}

void UserMgr::OnDestroy() {
    if (Singleton == this) Singleton = nullptr;
}

void UserMgr::OnApplicationPause(bool paused) {
    if (paused && Singleton == this && HasNick()) SaveUserData();
}

void UserMgr::OnApplicationQuit() {
    if (Singleton == this && HasNick()) SaveUserData();
}

data::SaveUserData UserMgr::ToSaveData() const {
    data::SaveUserData out;
    out._TocID = _TocID;
    out._ToDay = _ToDay;
    out._CountryCode = _CountryCode;
    out._Nick = _Nick;
    out._RandomRankID = _RandomRankID;
    out._Money = FormatGeneral(_Money);
    out._Crystal = std::to_string(_Crystal);
    for (const MyPickaxeData& p : _PickaxeDataList)
        out._PickaxeDataList.push_back(p.GetDectryption());
    out._CurrentPickaxeIndex = _CurrentPickaxeIndex;
    for (const MyCharData& c : _CharDataList) out._CharDataList.push_back(c.GetDectryption());
    out._CurrentCharIndex = _CurrentCharIndex;
    out._CoinList = _CoinList.GetString();
    out._TodayMargin = FormatGeneral(_TodayMargin);
    out._StageCoinType = _StageCoinType;
    return out;
}

void UserMgr::SaveUserData() {
    Prefs().SetString(kUserDataKey, platform::ToJson(ToSaveData()));
    Prefs().Save();
}

void UserMgr::KeepUnreadable(const std::string& text, const std::string& reason) {
    // The text is kept whole under its own key; the profile starts afresh.
    Prefs().SetString(kCorruptKey, text);
    Prefs().Save();
    platform::Log::Write("Stored profile is unreadable (" + reason + "): kept under " +
                         std::string(kCorruptKey) + ", starting a new profile");
}

void UserMgr::LoadUserData() {
    const std::string text = Prefs().GetString(kUserDataKey, "");
    if (text.empty()) {
        SetFirstUserData();
        return;
    }
    std::string error;
    const std::optional<data::SaveUserData> stored =
        platform::FromJson<data::SaveUserData>(text, error);
    if (!stored) {
        KeepUnreadable(text, error);
        SetFirstUserData();
        return;
    }
    if (!stored->_Nick || stored->_Nick->empty()) {
        SetFirstUserData();
        return;
    }
    if (!Apply(*stored)) {
        KeepUnreadable(text, "a number does not parse or a list is empty");
        SetFirstUserData();
    }
}

bool UserMgr::Apply(const data::SaveUserData& stored) {
    const std::optional<double> money = ParseGeneral(stored._Money);
    const std::optional<std::int64_t> crystal = ParseCrystal(stored._Crystal);
    const std::optional<double> margin = ParseGeneral(stored._TodayMargin);
    const std::optional<MyCoinList> coins = stored._CoinList.GetDouble();
    const bool indexesFit =
        stored._CurrentPickaxeIndex >= 0 &&
        static_cast<size_t>(stored._CurrentPickaxeIndex) < stored._PickaxeDataList.size() &&
        stored._CurrentCharIndex >= 0 &&
        static_cast<size_t>(stored._CurrentCharIndex) < stored._CharDataList.size();
    if (!money || !crystal || !margin || !coins || !indexesFit) return false;

    _TocID = stored._TocID;
    _RandomRankID = stored._RandomRankID;
    _ToDay = stored._ToDay;
    _Nick = stored._Nick;
    _CountryCode = stored._CountryCode;
    _Money = *money;
    _Crystal = *crystal;
    _PickaxeDataList.clear();
    for (const auto& p : stored._PickaxeDataList) _PickaxeDataList.push_back(p.GetEncryption());
    _CharDataList.clear();
    for (const auto& c : stored._CharDataList) _CharDataList.push_back(c.GetEncryption());
    _CurrentPickaxeIndex = stored._CurrentPickaxeIndex;
    _CurrentCharIndex = stored._CurrentCharIndex;
    _CoinList = *coins;
    _StageCoinType = stored._StageCoinType;
    _TodayMargin = *margin;
    return true;
}

void UserMgr::SetFirstUserData() {
    platform::Random& random = engine().GetRandom();
    _TocID = SimpleScript::GetUniqueID();
    _RandomRankID = random.Range(0, 2147483646);
    _Money = 0.0;
    _Crystal = 5;

    MyCharData firstChar;
    firstChar._CharCode = "Char_01";
    firstChar._EnchantCount = 0;
    firstChar._BuffData = MyUtil::MakeRandomBuffData();
    firstChar._BuffData._LateBuffTime = 0;
    _CharDataList = {firstChar};
    _CurrentCharIndex = 0;

    MyPickaxeData firstPickaxe;
    firstPickaxe._PickaxeCode = "Pickaxe_01";
    firstPickaxe._EnchantCount = 0;
    firstPickaxe._Durability = -1;
    _PickaxeDataList = {firstPickaxe};
    _CurrentPickaxeIndex = 0;

    SimpleScript::MakeObjectWithParent("UI/SetNickUI",
                                       engine().GetWorld().FindPath("UI Root/MainUI"));
}

void UserMgr::GetCoin(MyCoinType coinType, double coin) { _CoinList.Holding(coinType) += coin; }

void UserMgr::SetMargin(double margin) { _TodayMargin += margin; }

bool UserMgr::SubCrystal(std::int32_t crystal) {
    if (_Crystal < crystal) {
        SimpleScript::MakeObjectWithParent("UI/NoCrystal_UI", MyUtil::GetMainUI());
        return false;
    }
    _Crystal -= crystal;
    return true;
}

void UserMgr::ResetDailyData() {
    _TodayMargin = 0.0;
    for (MyPickaxeData& p : _PickaxeDataList) {
        if (const Player_DBRow* row = G2U::_Player_DB->GetRow(p._PickaxeCode)) {
            p._Durability = row->_Durability;
        }
    }
}

}  // namespace dravel::data
