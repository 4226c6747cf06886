// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/Player_DBRow.h"

#include "data/TableCells.h"

namespace dravel::data {

// Converts a table row between its text cells and typed fields. Parse reads the cells from left to
// right, so the order of its calls must match kColumns; ColumnText goes the other way, choosing
// the field by column position. A new column has to be added to kColumns and both methods
// together.
Player_DBRow Player_DBRow::Parse(std::span<const std::string> cells) {
    TableCells reader(cells);
    Player_DBRow row;
    row._index = reader.Whole(kColumns[0]);
    row._Mining_Power = reader.Number(kColumns[1]);
    row._Inc_Enchant_Value = reader.Number(kColumns[2]);
    row._Enchant_Probability = reader.WholeList(kColumns[3]);
    row._Move_Speed = reader.Number(kColumns[4]);
    row._Mining_Speed = reader.Number(kColumns[5]);
    // Takes no column name but still uses up cell 6, which is why the next read continues with
    // kColumns[7].
    row._Name = reader.Text();
    row._Cost = reader.Whole(kColumns[7]);
    row._Enchant_Cost = reader.WholeList(kColumns[8]);
    row._Durability = reader.Whole(kColumns[9]);
    return row;
}

std::string Player_DBRow::ColumnText(std::size_t index) const {
    switch (index) {
        case 0:
            return std::to_string(_index);
        case 1:
            return TableCells::NumberText(_Mining_Power);
        case 2:
            return TableCells::NumberText(_Inc_Enchant_Value);
        case 3:
            return TableCells::WholeListText(_Enchant_Probability);
        case 4:
            return TableCells::NumberText(_Move_Speed);
        case 5:
            return TableCells::NumberText(_Mining_Speed);
        case 6:
            return _Name;
        case 7:
            return std::to_string(_Cost);
        case 8:
            return TableCells::WholeListText(_Enchant_Cost);
        case 9:
            return std::to_string(_Durability);
        // Any index from 10 up gives empty text instead of failing.
        default:
            return "";
    }
}

}  // namespace dravel::data
