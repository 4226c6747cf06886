// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The stored form of the player profile, kept as JSON under "UserData". Money,
// crystals, the coin list and the margin are texts (general number form, and
// decimal digits for crystals) so that no JSON reader rounds them. The day and
// the nickname are absent (null) in a profile that has not seen them yet.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/MyCharData.h"
#include "data/MyCoinList.h"
#include "data/MyEnums.h"
#include "data/MyPickaxeData.h"
#include "platform/io/JsonField.h"

namespace dravel::data {

struct SaveUserData {
    std::string _TocID;
    std::optional<std::string> _ToDay;
    MyCountryCode _CountryCode = MyCountryCode::krw;
    std::optional<std::string> _Nick;
    std::int32_t _RandomRankID = 0;
    std::string _Money = "0";
    std::string _Crystal = "0";
    std::vector<MyPickaxeData::Decryption> _PickaxeDataList;
    std::int32_t _CurrentPickaxeIndex = 0;
    std::vector<MyCharData::Decryption> _CharDataList;
    std::int32_t _CurrentCharIndex = 0;
    MyCoinList::MyString _CoinList;
    std::string _TodayMargin = "0";
    MyCoinType _StageCoinType = MyCoinType::BTC;

    bool operator==(const SaveUserData&) const = default;

    static constexpr auto Fields() {
        using S = SaveUserData;
        using platform::Field;
        return std::tuple{
            Field{"_TocID", &S::_TocID},
            Field{"_ToDay", &S::_ToDay},
            Field{"_CountryCode", &S::_CountryCode},
            Field{"_Nick", &S::_Nick},
            Field{"_RandomRankID", &S::_RandomRankID},
            Field{"_Money", &S::_Money},
            Field{"_Crystal", &S::_Crystal},
            Field{"_PickaxeDataList", &S::_PickaxeDataList},
            Field{"_CurrentPickaxeIndex", &S::_CurrentPickaxeIndex},
            Field{"_CharDataList", &S::_CharDataList},
            Field{"_CurrentCharIndex", &S::_CurrentCharIndex},
            Field{"_CoinList", &S::_CoinList},
            Field{"_TodayMargin", &S::_TodayMargin},
            Field{"_StageCoinType", &S::_StageCoinType},
        };
    }
};

}  // namespace dravel::data
