// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/Config_DBRow.h"

#include "data/TableCells.h"

namespace dravel::data {

// Turns the text cells of the settings row into typed fields and back into text. Parse draws the
// cells one after another, so its statements must keep the order of kColumns; a swapped pair would
// put values in the wrong fields.
Config_DBRow Config_DBRow::Parse(std::span<const std::string> cells) {
    TableCells reader(cells);
    Config_DBRow row;
    row._Sell_Charge = reader.Number(kColumns[0]);
    row._User_Max_Count = reader.Text();
    row._User_Spawn_Time = reader.Text();
    row._User_Hide_Count = reader.Text();
    row._Stone_Max_Count = reader.Text();
    row._Stone_Spawn_Time = reader.Text();
    row._Instance_Stage_Cost = reader.Whole(kColumns[6]);
    row._Char_ResetBuff_Cost = reader.Whole(kColumns[7]);
    return row;
}

// The cases follow the positions in kColumns, so a new column needs a place in the array, in Parse
// and here. An index past the last column gives an empty text.
std::string Config_DBRow::ColumnText(std::size_t index) const {
    switch (index) {
        case 0:
            return TableCells::NumberText(_Sell_Charge);
        case 1:
            return _User_Max_Count;
        case 2:
            return _User_Spawn_Time;
        case 3:
            return _User_Hide_Count;
        case 4:
            return _Stone_Max_Count;
        case 5:
            return _Stone_Spawn_Time;
        case 6:
            return std::to_string(_Instance_Stage_Cost);
        case 7:
            return std::to_string(_Char_ResetBuff_Cost);
        default:
            return "";
    }
}

}  // namespace dravel::data
