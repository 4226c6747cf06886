// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The one live player profile: who the player is, what they own and where
// they play. Created with the first scene that holds it, it survives every
// scene change (later copies destroy themselves), loads itself from the
// preference store and writes itself back as one JSON text on request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MyCharData.h"
#include "data/MyCoinList.h"
#include "data/MyEnums.h"
#include "data/MyPickaxeData.h"
#include "data/SaveUserData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::data {

class UserMgr : public platform::Component {
  public:
    static inline UserMgr* Singleton = nullptr;
    // Preference key of the stored profile.
    static constexpr const char* kUserDataKey = "UserData";
    // Stored texts that did not read whole are kept under "UserData.corrupt-1"
    // (the latest) to "UserData.corrupt-<kKeptCorrupt>" (the oldest kept).
    static constexpr const char* kCorruptKeyStem = "UserData.corrupt-";
    static constexpr int kKeptCorrupt = 3;
    // Seconds of play between the saves of an established profile; a save
    // that finds the stored text unchanged writes nothing.
    static constexpr double kAutoSaveSeconds = 30.0;
    static std::string CorruptKey(int age);

    std::string _TocID;
    std::optional<std::string> _ToDay;
    MyCoinType _StageCoinType = MyCoinType::BTC;
    std::optional<std::string> _Nick;
    std::int32_t _RandomRankID = 0;
    MyCountryCode _CountryCode = MyCountryCode::krw;
    double _Money = 0.0;
    std::int64_t _Crystal = 5;
    std::vector<MyPickaxeData> _PickaxeDataList;
    std::int32_t _CurrentPickaxeIndex = 0;
    std::vector<MyCharData> _CharDataList;
    std::int32_t _CurrentCharIndex = 0;
    MyCoinList _CoinList;
    bool _IsInstanceMode = false;
    double _TodayMargin = 0.0;
    float _CrystalExchangeRate = 0.0f;
    float _SellCharge = 0.0f;

    ~UserMgr() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // An established profile is also saved when the game pauses or quits, so
    // coins mined since the last screen save are not lost.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SaveUserData();
    // Saves the established profile every kAutoSaveSeconds, so that a crash
    // or a kill loses at most that much play.
    platform::Routine AutoSave();
    void LoadUserData();
    void SetFirstUserData();
    void GetCoin(MyCoinType coinType, double coin);
    void SetMargin(double margin);
    bool SubCrystal(std::int32_t crystal);
    void ResetDailyData();

    bool HasNick() const { return _Nick && !_Nick->empty(); }
    // The stored form of the live fields.
    data::SaveUserData ToSaveData() const;

  private:
    // Copies a stored profile in, member by member: a number text that does
    // not parse keeps the default, an empty list gets the first-run entry, an
    // index is clamped into its list. Each such repair is added to `repairs`.
    void Apply(const data::SaveUserData& stored, std::vector<std::string>& repairs);
    // Keeps `text` under the newest corrupt key, logging why.
    void KeepUnreadable(const std::string& text, const std::vector<std::string>& reasons);
    static MyPickaxeData FirstPickaxe();
    static MyCharData FirstChar();
};

}  // namespace dravel::data
