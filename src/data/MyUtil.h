// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's shared rule operations: the one number display, worth and
// mining power, the random buff of a new character, shortcuts to the
// profile's current pickaxe and character and to the configuration row,
// localised text with placeholders, and the standard alert box. No state.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/Config_DBRow.h"
#include "data/MyBuffData.h"
#include "data/MyCharData.h"
#include "data/MyEnums.h"
#include "data/MyPickaxeData.h"
#include "data/MySystemAlertData.h"
#include "platform/scene/GameObject.h"

namespace dravel::data {

class MyUtil {
  public:
    static std::string ConvertDoubleToCommaStr(double value, MyNumType numType);
    static double ConvertCoinToMoneyPrice(MyCoinType coinType);
    static double GetTotalMoney();
    static float GetMiningPower(std::string_view pickaxeCode);

    // The first owned pickaxe with that code; nullptr if not owned.
    static MyPickaxeData* GetMyPickaxeData(std::string_view pickaxeCode);
    static MyPickaxeData& GetCurrentPickaxeData();
    static MyCharData& GetCurrentCharData();
    static bool CheckCurrentBuff(MyBuffType buffType);
    static MyBuffData MakeRandomBuffData();
    static const Config_DBRow& GetConfigDB();

    static std::string GetLocalizeTextWithKey(std::string_view key);
    static std::string GetLocalizeTextWithKey(std::string_view key, std::string_view value);
    static std::string GetLocalizeTextWithKey(std::string_view key, std::string_view value1,
                                              std::string_view value2);
    // A count term's text with `number`, the count as shown, for {0}: the
    // term's singular form "<key>_One" when `count` is one and the table has
    // it ("1 crystal" beside "{0} crystals").
    static std::string GetCountTextWithKey(std::string_view key, double count,
                                           std::string_view number);
    static std::string GetCoinTypeName(MyCoinType coinType);
    static std::string GetBGCode(MyCoinType coinType);
    static std::string GetStageName(MyCoinType coinType);
    static void ShowAlertUI(MyAlertType alertType, std::string_view text);
    static void ShowAlertUI(MyAlertType alertType, std::string_view text, std::string_view value);
    // The alert box with a text already localised.
    static void ShowAlertText(MyAlertType alertType, const std::string& text);
    static platform::GameObject* GetMainUI();
    static platform::GameObject* GetWorldUI();
    // Broadcasts an alert about the player to other players' games.
    static void SetSystemAlert(const MySystemAlertData& data);
};

}  // namespace dravel::data
