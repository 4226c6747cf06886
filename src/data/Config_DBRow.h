// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The one row of global settings: the sell charge, the range strings that pace
// bots and rocks on a stage ("3~6"), and two crystal prices.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/TableRow.h"

namespace dravel::data {

class Config_DBRow : public TableRow {
  public:
    float _Sell_Charge = 0.0f;
    std::string _User_Max_Count;
    std::string _User_Spawn_Time;
    std::string _User_Hide_Count;
    std::string _Stone_Max_Count;
    std::string _Stone_Spawn_Time;
    std::int32_t _Instance_Stage_Cost = 0;
    std::int32_t _Char_ResetBuff_Cost = 0;

    static constexpr std::array<std::string_view, 8> kColumns{
        "_Sell_Charge",     "_User_Max_Count",   "_User_Spawn_Time",     "_User_Hide_Count",
        "_Stone_Max_Count", "_Stone_Spawn_Time", "_Instance_Stage_Cost", "_Char_ResetBuff_Cost"};

    // Parses the cells of one row, the row name left out, in column order.
    static Config_DBRow Parse(std::span<const std::string> cells);

    std::span<const std::string_view> ColumnNames() const override { return kColumns; }

  protected:
    std::string ColumnText(std::size_t index) const override;
};

}  // namespace dravel::data
