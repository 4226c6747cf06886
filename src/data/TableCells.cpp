// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/TableCells.h"

#include "data/NumberText.h"
#include "platform/io/Log.h"

namespace dravel::data {
namespace {

// Turns row cells into typed values and back into text. Each reader takes exactly one cell through
// Next, even when parsing fails, so one bad cell cannot shift the columns after it. The cells are
// only viewed, and must outlive the reader.
void LogFailure(std::string_view column, std::string_view cell, std::string_view kind) {
    std::string line = "Failed To Convert ";
    line += column;
    line += " string: ";
    line += cell;
    line += kind;
    platform::Log::Write(line);
}

std::int32_t WholeOrLog(std::string_view column, std::string_view text) {
    if (const std::optional<std::int32_t> value = ParseLenientInt(text)) return *value;
    LogFailure(column, text, " to int");
    return 0;
}

}  // namespace

std::string_view TableCells::Next() {
    // The position advances past the end too, so a short row keeps giving empty cells.
    const std::size_t index = next_++;
    return index < cells_.size() ? std::string_view(cells_[index]) : std::string_view();
}

float TableCells::Number(std::string_view column) {
    const std::string_view cell = Next();
    if (const std::optional<float> value = ParseLenientFloat(cell)) return *value;
    LogFailure(column, cell, " to float");
    return 0.0f;
}

std::int32_t TableCells::Whole(std::string_view column) { return WholeOrLog(column, Next()); }

std::string TableCells::Text() { return std::string(TrimWhite(Next())); }

std::vector<std::int32_t> TableCells::WholeList(std::string_view column) {
    std::string_view cell = Next();
    std::vector<std::int32_t> values;
    while (!cell.empty()) {
        const size_t comma = cell.find(',');
        const std::string_view piece = cell.substr(0, comma);
        // A piece that does not parse still adds a 0, so later values keep their places, and only
        // that piece is logged. "1,,3" gives 1 and 3.
        if (!piece.empty()) values.push_back(WholeOrLog(column, piece));
        if (comma == std::string_view::npos) break;
        cell.remove_prefix(comma + 1);
    }
    return values;
}

std::string TableCells::NumberText(float value) { return FormatGeneral(value, 7); }

// Writes the form WholeList reads: 1, 2 and 3 become "1,2,3", and an empty list becomes empty
// text.
std::string TableCells::WholeListText(const std::vector<std::int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace dravel::data
