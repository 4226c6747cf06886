// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/TableCsvLoader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/CsvReader.h"
#include "data/NumberText.h"
#include "platform/io/Log.h"
#include "platform/io/TextFile.h"

namespace dravel::data {
namespace {

// One pass of CSV rows into one table. Fill first maps table columns to CSV positions, then
// indexes CSV rows by name, and last walks the table's own row names to add rows in that order.
// The index points into the rows given to Fill, so they must stay alive and unchanged until it
// returns.
class LoadRun {
  public:
    LoadRun(GameTable& table, const std::filesystem::path& file)
        : table_(table), prefix_("Table " + file.filename().string() + ": ") {}

    // Needs at least the header row, which Load checks beforehand.
    void Fill(const CsvRows& rows) {
        MapColumns(rows.front());
        CollectRows(rows);
        table_.Clear();
        for (const std::string& name : table_.RowNames()) {
            const auto found = byName_.find(name);
            if (found == byName_.end()) {
                // Rows added so far stay. With names A, B and C and no B in the file, the table
                // ends up with A alone, even if C is there.
                Log("no row " + name + "; the rows after it are left out");
                return;
            }
            table_.AddRowGeneric(Cells(name, *found->second));
        }
    }

  private:
    void Log(const std::string& text) const { platform::Log::Write(prefix_ + text); }

    // columnSource_[k] = CSV position of table column k, if the header has it.
    void MapColumns(const std::vector<std::string>& header) {
        // For table columns _A, _B and a header of name, _B, _A, the sources become 2 and 1.
        // Position 0 holds the row names, so matching starts at 1.
        const auto columns = table_.ColumnNames();
        columnSource_.assign(columns.size(), std::nullopt);
        for (size_t j = 1; j < header.size(); ++j) {
            const std::string_view name = TrimWhite(header[j]);
            const auto found = std::find(columns.begin(), columns.end(), name);
            // Equals the column count when nothing was found, so it may index columnSource_ only
            // after the test below has ruled that out.
            const auto k = static_cast<size_t>(found - columns.begin());
            if (found == columns.end()) {
                Log("unknown column " + std::string(name) + " is ignored");
            } else if (columnSource_[k]) {
                Log("column " + std::string(name) + " appears twice; the first is used");
            } else {
                columnSource_[k] = j;
            }
        }
        for (size_t k = 0; k < columns.size(); ++k) {
            if (!columnSource_[k]) Log("no column " + std::string(columns[k]));
        }
    }

    void CollectRows(const CsvRows& rows) {
        const auto names = table_.RowNames();
        for (size_t i = 1; i < rows.size(); ++i) {
            // Each row must have at least one cell, its name.
            const std::string name(TrimWhite(rows[i].front()));
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                // emplace keeps the entry already there and reports false, which is how the first
                // of two equal names wins.
                Log("unknown row " + name + " is ignored");
            } else if (!byName_.emplace(name, &rows[i]).second) {
                Log("row " + name + " appears twice; the first is used");
            }
        }
    }

    // Puts the row name first, then the columns in table order, so table column k lands in cell k
    // + 1. A column without a source, or a row too short to reach it, gives empty text and keeps
    // later cells in place.
    std::vector<std::string> Cells(const std::string& name,
                                   const std::vector<std::string>& row) const {
        std::vector<std::string> cells{name};
        for (const std::optional<size_t>& source : columnSource_) {
            cells.push_back(source && *source < row.size() ? row[*source] : std::string());
        }
        return cells;
    }

    GameTable& table_;
    std::string prefix_;
    std::vector<std::optional<size_t>> columnSource_;
    std::map<std::string, const std::vector<std::string>*> byName_;
};

}  // namespace

// True means the rows were handed to Fill, not that the table is complete: skipped columns or an
// early end are only logged.
bool TableCsvLoader::Load(GameTable& table, const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = platform::TextFile::Read(file, why);
    if (!text) {
        platform::Log::Write("Table " + file.string() + " cannot be read: " + why);
        return false;
    }
    std::string error;
    const std::optional<CsvRows> rows = CsvReader::Parse(*text, error);
    if (!rows || rows->empty()) {
        // Parsed but empty input has no error text of its own, so the reason is supplied here.
        platform::Log::Write("Table " + file.string() +
                             " is not usable: " + (rows ? std::string("no header row") : error));
        return false;
    }
    LoadRun(table, file).Fill(*rows);
    return true;
}

}  // namespace dravel::data
