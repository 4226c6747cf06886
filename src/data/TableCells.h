// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Reads the cells of one designer-table row in column order, each by its
// column's parse rule. A cell that does not parse leaves 0 and logs
// "Failed To Convert <column> string: <cell> to float" (or " to int"); the row
// goes on with the next cell. Missing cells read as empty text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::data {

class TableCells {
  public:
    explicit TableCells(std::span<const std::string> cells) : cells_(cells) {}

    // A number column: a 32-bit float in the lenient table reading.
    float Number(std::string_view column);
    // A whole number column: a 32-bit signed integer.
    std::int32_t Whole(std::string_view column);
    // A trimmed text column.
    std::string Text();
    // A comma list: pieces split at ",", empty pieces dropped, each a whole number.
    std::vector<std::int32_t> WholeList(std::string_view column);

    // Text forms of the column kinds.
    static std::string NumberText(float value);
    static std::string WholeListText(const std::vector<std::int32_t>& values);

  private:
    std::string_view Next();

    std::span<const std::string> cells_;
    std::size_t next_ = 0;
};

}  // namespace dravel::data
