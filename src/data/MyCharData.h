// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One owned character: its Player_DB row name, an enchant count that stays 0
// but is part of the stored form, and its buff. Every owned character has a
// buff, so the buff is a value here (a fresh record holds MiningSpeedUp with
// no time left) and never absent. Decryption is the stored twin.

#include <cstdint>
#include <string>
#include <tuple>

#include "data/MyBuffData.h"
#include "platform/io/JsonField.h"

namespace dravel::data {

class MyCharData {
  public:
    class Decryption;

    std::string _CharCode;
    std::int32_t _EnchantCount = 0;
    MyBuffData _BuffData;

    Decryption GetDectryption() const;

    bool operator==(const MyCharData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"_CharCode", &MyCharData::_CharCode},
                          platform::Field{"_EnchantCount", &MyCharData::_EnchantCount},
                          platform::Field{"_BuffData", &MyCharData::_BuffData}};
    }
};

class MyCharData::Decryption {
  public:
    std::string _CharCode;
    std::int32_t _EnchantCount = 0;
    MyBuffData::Decryption _BuffData;

    MyCharData GetEncryption() const;

    bool operator==(const Decryption&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"_CharCode", &Decryption::_CharCode},
                          platform::Field{"_EnchantCount", &Decryption::_EnchantCount},
                          platform::Field{"_BuffData", &Decryption::_BuffData}};
    }
};

}  // namespace dravel::data
