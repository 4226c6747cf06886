// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Fills a designer table from its CSV file: a header row (the row-name column,
// then the column names) and one row per row name. Columns are matched by
// header name and rows by row name, and the rows are added in identifier
// order. Data faults are logged and tolerated: an unknown column or row is
// skipped, a missing column reads as empty cells, and a missing row ends the
// table there, since a row's position must equal its identifier.

#include <filesystem>

#include "data/GameTable.h"

namespace dravel::data {

class TableCsvLoader {
  public:
    // Replaces the table's rows; false, with a log line, when the file cannot
    // be read or is not CSV with a header row (the table is then left as it was).
    static bool Load(GameTable& table, const std::filesystem::path& file);
};

}  // namespace dravel::data
