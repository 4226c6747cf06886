// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/UserMgr.h"

#include <algorithm>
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

// Keeps the player profile in memory and moves it to and from one JSON text in the preferences.
// Awake claims the singleton and loads; Start then begins the periodic save. Loading parses the
// text, reads its members and applies them, and collects repairs on the way; if there are any, the
// original text is set aside before a later save can replace it. The timed, pause and quit saves
// wait for a nickname, because a stored profile without one is loaded as a first run.
platform::PreferenceStore& Prefs() { return platform::Engine::Current().Prefs(); }

// The whole text must be one 64-bit integer: "12x", "5.0", a leading blank, empty text and
// overflow all give nothing.
std::optional<std::int64_t> ParseCrystal(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

UserMgr::~UserMgr() {
    // Only the live instance clears the pointer; a duplicate going away must leave it alone.
    if (Singleton == this) Singleton = nullptr;
}

void UserMgr::Awake() {
    // A duplicate leaves before loading, so it neither outlives the scene nor touches the stored
    // profile.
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
    // The charge comes from the configuration on each start and is not part of the saved profile.
    _SellCharge = MyUtil::GetConfigDB()._Sell_Charge;
    StartRoutine("AutoSave", AutoSave());
}

platform::Routine UserMgr::AutoSave() {
    for (;;) {
        // Waiting comes first, so the earliest timed save is one full interval after Start.
        co_await platform::WaitSeconds(kAutoSaveSeconds);
        if (HasNick()) SaveUserData();
    }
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

// Money, crystals and margin are stored as text, which Apply parses back. A new saved field needs
// a line both here and in Apply. _IsInstanceMode, _CrystalExchangeRate and _SellCharge are not
// stored.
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

std::string UserMgr::CorruptKey(int age) { return kCorruptKeyStem + std::to_string(age); }

void UserMgr::KeepUnreadable(const std::string& text, const std::vector<std::string>& reasons) {
    platform::PreferenceStore& prefs = Prefs();
    // Moves the oldest first: 2 goes to 3, then 1 to 2, which frees 1 for the new text. The other
    // direction would copy the newest over the rest. What was under 3 is dropped.
    for (int age = kKeptCorrupt; age > 1; --age) {
        if (prefs.HasKey(CorruptKey(age - 1)))
            prefs.SetString(CorruptKey(age), prefs.GetString(CorruptKey(age - 1)));
    }
    prefs.SetString(CorruptKey(1), text);
    for (const std::string& reason : reasons) platform::Log::Write("Stored profile: " + reason);
    platform::Log::Write("Stored profile did not read whole: its text is kept under " +
                         CorruptKey(1));
}

void UserMgr::LoadUserData() {
    const std::string text = Prefs().GetString(kUserDataKey, "");
    if (text.empty()) {
        SetFirstUserData();
        return;
    }
    const std::optional<nlohmann::json> root = platform::ParseJson(text);
    if (!root || !root->is_object()) {
        // Set aside now, because the first save of the new profile overwrites the main key.
        KeepUnreadable(text, {root ? "not a JSON object" : "not valid JSON"});
        SetFirstUserData();
        return;
    }
    data::SaveUserData stored;
    std::vector<std::string> repairs = platform::JsonReader().ReadMembers(*root, stored);
    // No nickname means setup was never finished, so the player starts over. The text is kept only
    // if reading it also needed repairs.
    if (!stored._Nick || stored._Nick->empty()) {
        if (!repairs.empty()) KeepUnreadable(text, repairs);
        SetFirstUserData();
        return;
    }
    // Adds to the list the reader began, so one kept copy covers the faults of both steps.
    Apply(stored, repairs);
    if (!repairs.empty()) KeepUnreadable(text, repairs);
}

void UserMgr::Apply(const data::SaveUserData& stored, std::vector<std::string>& repairs) {
    // On failure the field keeps its present value, which is the default when loading from Awake:
    // an unreadable _Crystal stays 5. The quoted text is cut to 64 characters to bound the log
    // line.
    const auto number = [&](const char* name, const std::string& source, auto parsed,
                            auto& target) {
        if (parsed) {
            target = *parsed;
        } else {
            repairs.push_back(std::string(name) + ": \"" + source.substr(0, 64) +
                              "\" is not a number, kept " + std::to_string(target));
        }
    };
    _TocID = stored._TocID;
    _RandomRankID = stored._RandomRankID;
    _ToDay = stored._ToDay;
    _Nick = stored._Nick;
    _CountryCode = stored._CountryCode;
    number("_Money", stored._Money, ParseGeneral(stored._Money), _Money);
    number("_Crystal", stored._Crystal, ParseCrystal(stored._Crystal), _Crystal);
    number("_TodayMargin", stored._TodayMargin, ParseGeneral(stored._TodayMargin), _TodayMargin);
    // All or nothing: one unreadable holding leaves the whole coin list untouched.
    if (const std::optional<MyCoinList> coins = stored._CoinList.GetDouble()) {
        _CoinList = *coins;
    } else {
        repairs.push_back("_CoinList: a holding is not a number, all kept at 0");
    }
    _PickaxeDataList.clear();
    for (const auto& p : stored._PickaxeDataList) _PickaxeDataList.push_back(p.GetEncryption());
    // Must come before the index check below, which needs at least one entry.
    if (_PickaxeDataList.empty()) {
        _PickaxeDataList.push_back(FirstPickaxe());
        repairs.push_back("_PickaxeDataList: empty, given the first pickaxe");
    }
    _CharDataList.clear();
    for (const auto& c : stored._CharDataList) _CharDataList.push_back(c.GetEncryption());
    if (_CharDataList.empty()) {
        _CharDataList.push_back(FirstChar());
        repairs.push_back("_CharDataList: empty, given the first character");
    }
    // Keeps the index inside its list: with 2 entries, 5 becomes 1 and -1 becomes 0. An empty list
    // would make the upper bound -1, below the lower one, which std::clamp does not allow.
    const auto index = [&](const char* name, std::int32_t value, size_t size) {
        const std::int32_t clamped =
            std::clamp(value, std::int32_t{0}, static_cast<std::int32_t>(size) - 1);
        if (clamped != value) {
            repairs.push_back(std::string(name) + ": " + std::to_string(value) +
                              " is outside a list of " + std::to_string(size) + ", set to " +
                              std::to_string(clamped));
        }
        return clamped;
    };
    _CurrentPickaxeIndex =
        index("_CurrentPickaxeIndex", stored._CurrentPickaxeIndex, _PickaxeDataList.size());
    _CurrentCharIndex = index("_CurrentCharIndex", stored._CurrentCharIndex, _CharDataList.size());
    _StageCoinType = stored._StageCoinType;
}

MyPickaxeData UserMgr::FirstPickaxe() {
    MyPickaxeData first;
    first._PickaxeCode = "Pickaxe_01";
    first._EnchantCount = 0;
    first._Durability = -1;
    return first;
}

MyCharData UserMgr::FirstChar() {
    MyCharData first;
    first._CharCode = "Char_01";
    first._EnchantCount = 0;
    first._BuffData = MyUtil::MakeRandomBuffData();
    // Set after the random buff is assigned, which would otherwise overwrite it.
    first._BuffData._LateBuffTime = 0;
    return first;
}

// Sets only the fields below; nickname, coins and margin keep what they had. Nothing is saved
// here. A repeated first run gets the same _TocID, since GetUniqueID returns the stored id.
void UserMgr::SetFirstUserData() {
    platform::Random& random = engine().GetRandom();
    _TocID = SimpleScript::GetUniqueID();
    _RandomRankID = random.Range(0, 2147483646);
    _Money = 0.0;
    _Crystal = 5;

    _CharDataList = {FirstChar()};
    _CurrentCharIndex = 0;
    _PickaxeDataList = {FirstPickaxe()};
    _CurrentPickaxeIndex = 0;

    // Opened last, when the profile is already filled in.
    SimpleScript::MakeObjectWithParent("UI/SetNickUI",
                                       engine().GetWorld().FindPath("UI Root/MainUI"));
}

// A negative amount takes away from the holding.
void UserMgr::GetCoin(MyCoinType coinType, double coin) { _CoinList.Holding(coinType) += coin; }

void UserMgr::SetMargin(double margin) { _TodayMargin += margin; }

// Spends all or nothing: with 5 crystals a price of 5 leaves 0, while 6 opens the shortage screen,
// changes nothing and returns false.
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
        // A pickaxe whose code has no table row keeps its present durability.
        if (const Player_DBRow* row = G2U::_Player_DB->GetRow(p._PickaxeCode)) {
            p._Durability = row->_Durability;
        }
    }
}

}  // namespace dravel::data
