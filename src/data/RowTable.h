// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A designer table of typed rows named by an enumeration of row identifiers,
// whose values are the row positions. Lookups return a pointer into the
// table's own rows (null when there is no row); the rows never change at run
// time, so a pointer stays valid while the table lives. Failed lookups are
// logged and tolerated.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameTable.h"
#include "data/TableRow.h"
#include "platform/io/EnumNames.h"

namespace dravel::data {

template <class Row, platform::NamedEnum Id>
class RowTable : public GameTable {
  public:
    using rowIds = Id;

    // The identifier names in identifier order.
    std::vector<std::string> rowNames;
    // The parsed rows; a row's position is its identifier's value.
    std::vector<Row> Rows;

    RowTable() {
        for (const auto& member : platform::EnumMembers<Id>()) rowNames.emplace_back(member.name);
    }

    void AddRowGeneric(std::span<const std::string> cells) override {
        Rows.push_back(Row::Parse(cells.empty() ? cells : cells.subspan(1)));
    }

    void Clear() override { Rows.clear(); }

    std::span<const std::string> RowNames() const override { return rowNames; }
    std::span<const std::string_view> ColumnNames() const override { return Row::kColumns; }

    // The row whose identifier has exactly this name (case-sensitive).
    const Row* GetRow(std::string_view name) const {
        const std::optional<Id> id = platform::EnumFromName<Id>(name);
        if (!id || static_cast<std::size_t>(*id) >= Rows.size()) {
            LogNotAMember(name);
            return nullptr;
        }
        return &Rows[static_cast<std::size_t>(*id)];
    }

    // The row at the identifier's position.
    const Row* GetRow(Id id) const {
        const auto position = static_cast<long long>(id);
        const std::optional<std::string_view> name = platform::EnumToName(id);
        if (!name) {
            LogNotFound(std::to_string(position), "no such row identifier");
            return nullptr;
        }
        if (position < 0 || static_cast<std::size_t>(position) >= Rows.size()) {
            LogNotFound(*name, "the table holds " + std::to_string(Rows.size()) + " rows");
            return nullptr;
        }
        return &Rows[static_cast<std::size_t>(position)];
    }

    // The same lookups through the generic row operations.
    const TableRow* GetGenRow(std::string_view name) const { return GetRow(name); }
    const TableRow* GetGenRow(Id id) const { return GetRow(id); }
};

}  // namespace dravel::data
