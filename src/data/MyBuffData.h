// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The buff that an owned character carries: its type and the seconds left
// (in force while above 0). Decryption is the stored twin.

#include <cstdint>
#include <tuple>

#include "data/MyEnums.h"
#include "platform/io/JsonField.h"

namespace dravel::data {

class MyBuffData {
  public:
    class Decryption;

    MyBuffType _BuffType = MyBuffType::MiningSpeedUp;
    std::int32_t _LateBuffTime = 0;

    Decryption GetDectryption() const;

    bool operator==(const MyBuffData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"_BuffType", &MyBuffData::_BuffType},
                          platform::Field{"_LateBuffTime", &MyBuffData::_LateBuffTime}};
    }
};

class MyBuffData::Decryption {
  public:
    MyBuffType _BuffType = MyBuffType::MiningSpeedUp;
    std::int32_t _LateBuffTime = 0;

    MyBuffData GetEncryption() const;

    bool operator==(const Decryption&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"_BuffType", &Decryption::_BuffType},
                          platform::Field{"_LateBuffTime", &Decryption::_LateBuffTime}};
    }
};

}  // namespace dravel::data
