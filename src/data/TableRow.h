// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The generic operations of a designer-table row: column texts by name or by
// number, the column count and the whole row as text. Each row type names its
// columns and gives the text of each; floats show in the general form with up
// to 7 significant digits, integers in decimal, lists joined with ",".

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace dravel::data {

class TableRow {
  public:
    virtual ~TableRow() = default;

    // The text of the column with this name ("_Cost"); empty for any other name.
    std::string GetStringData(std::string_view columnName) const;
    // The text of the column at this position, counted from 0; empty past the end.
    std::string GetStringDataByIndex(int index) const;
    std::string operator[](int index) const { return GetStringDataByIndex(index); }
    int Length() const { return static_cast<int>(ColumnNames().size()); }
    // "{_Sell_Charge : 0.05} {_User_Max_Count : 3~6} ..." with a blank after each brace.
    std::string ToString() const;

    virtual std::span<const std::string_view> ColumnNames() const = 0;

  protected:
    TableRow() = default;
    TableRow(const TableRow&) = default;
    TableRow& operator=(const TableRow&) = default;

    // The text of a column; `index` is below the column count.
    virtual std::string ColumnText(std::size_t index) const = 0;
};

}  // namespace dravel::data
