// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One pickaxe or character of the designer table. Pickaxe rows use the power,
// enchant and durability columns; character rows the two speeds; both have a
// localisation term as name and a crystal price. The enchant lists are
// indexed by enchant count, the last entry serving every higher count.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableRow.h"

namespace dravel::data {

class Player_DBRow : public TableRow {
  public:
    std::int32_t _index = 0;
    float _Mining_Power = 0.0f;
    float _Inc_Enchant_Value = 0.0f;
    std::vector<std::int32_t> _Enchant_Probability;
    float _Move_Speed = 0.0f;
    float _Mining_Speed = 0.0f;
    std::string _Name;
    std::int32_t _Cost = 0;
    std::vector<std::int32_t> _Enchant_Cost;
    std::int32_t _Durability = 0;

    static constexpr std::array<std::string_view, 10> kColumns{"_index",
                                                               "_Mining_Power",
                                                               "_Inc_Enchant_Value",
                                                               "_Enchant_Probability",
                                                               "_Move_Speed",
                                                               "_Mining_Speed",
                                                               "_Name",
                                                               "_Cost",
                                                               "_Enchant_Cost",
                                                               "_Durability"};

    // Parses the cells of one row, the row name left out, in column order.
    static Player_DBRow Parse(std::span<const std::string> cells);

    std::span<const std::string_view> ColumnNames() const override { return kColumns; }

  protected:
    std::string ColumnText(std::size_t index) const override;
};

}  // namespace dravel::data
