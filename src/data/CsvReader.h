// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Reads comma-separated text into rows of cells: a cell in double quotes may
// hold commas, line breaks and doubled quotes (""); lines end with LF or CRLF;
// a leading byte-order mark and blank lines are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravel::data {

using CsvRows = std::vector<std::vector<std::string>>;

class CsvReader {
  public:
    // The rows, or no rows with `error` set when a quoted cell never closes
    // or a closing quote is followed by anything but a comma or a line end.
    static std::optional<CsvRows> Parse(std::string_view text, std::string& error);
};

}  // namespace dravel::data
