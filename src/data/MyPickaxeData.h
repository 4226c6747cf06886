// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One owned pickaxe: its Player_DB row name, the successful enchants so far
// and the uses left (-1 for a pickaxe that never wears). Decryption is the
// stored twin with the same three fields.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/JsonField.h"

namespace dravel::data {

class MyPickaxeData {
  public:
    class Decryption;

    std::string _PickaxeCode;
    std::int32_t _EnchantCount = 0;
    std::int32_t _Durability = 0;

    Decryption GetDectryption() const;

    bool operator==(const MyPickaxeData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"_PickaxeCode", &MyPickaxeData::_PickaxeCode},
                          platform::Field{"_EnchantCount", &MyPickaxeData::_EnchantCount},
                          platform::Field{"_Durability", &MyPickaxeData::_Durability}};
    }
};

class MyPickaxeData::Decryption {
  public:
    std::string _PickaxeCode;
    std::int32_t _EnchantCount = 0;
    std::int32_t _Durability = 0;

    MyPickaxeData GetEncryption() const;

    bool operator==(const Decryption&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field{"_PickaxeCode", &Decryption::_PickaxeCode},
                          platform::Field{"_EnchantCount", &Decryption::_EnchantCount},
                          platform::Field{"_Durability", &Decryption::_Durability}};
    }
};

}  // namespace dravel::data
