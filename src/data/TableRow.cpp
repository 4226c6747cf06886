// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/TableRow.h"

#include <algorithm>

namespace dravel::data {

// Column lookups by name or number end in ColumnText, so a row type must keep it in the same order
// as ColumnNames.
std::string TableRow::GetStringData(std::string_view columnName) const {
    const std::span<const std::string_view> names = ColumnNames();
    const auto found = std::find(names.begin(), names.end(), columnName);
    if (columnName.empty() || found == names.end()) return "";
    return ColumnText(static_cast<std::size_t>(found - names.begin()));
}

std::string TableRow::GetStringDataByIndex(int index) const {
    // Checked before the cast, since -1 would become a huge unsigned index and break ColumnText's
    // precondition.
    if (index < 0 || index >= Length()) return "";
    return ColumnText(static_cast<std::size_t>(index));
}

// Each column ends with a blank, the last one too.
std::string TableRow::ToString() const {
    const std::span<const std::string_view> names = ColumnNames();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += "{";
        text += names[i];
        text += " : ";
        text += ColumnText(i);
        text += "} ";
    }
    return text;
}

}  // namespace dravel::data
