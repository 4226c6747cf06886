// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The common base of the designer tables: the import hands each spreadsheet
// row, as cell texts with the row name first, to AddRowGeneric. The base forms
// do nothing; the loader also asks a table for its row and column names.

#include <span>
#include <string>
#include <string_view>

namespace dravel::data {

class GameTable {
  public:
    virtual ~GameTable() = default;

    // Parses one row (row name first, then the columns in order) and appends it.
    virtual void AddRowGeneric(std::span<const std::string> /*cells*/) {}
    // Removes every row.
    virtual void Clear() {}

    // The row names in identifier order, and the column names in column order.
    virtual std::span<const std::string> RowNames() const { return {}; }
    virtual std::span<const std::string_view> ColumnNames() const { return {}; }

  protected:
    // The lookup failures of every table.
    static void LogNotAMember(std::string_view name);
    static void LogNotFound(std::string_view identifier, std::string_view reason);
};

}  // namespace dravel::data
