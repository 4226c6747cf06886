// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/RowCode.h"

#include <charconv>
#include <cstdio>

#include "data/G2U.h"
#include "data/Player_DB.h"
#include "platform/io/EnumNames.h"

namespace dravel::field {

namespace {

std::string NumberedCode(std::string_view prefix, std::int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(number));
    return std::string(prefix) + digits;
}

}  // namespace

std::string PickaxeCode(std::int32_t number) { return NumberedCode("Pickaxe_", number); }

std::string CharCode(std::int32_t number) { return NumberedCode("Char_", number); }

std::int32_t CountRows(std::string_view prefix) {
    // Counting past the last row is expected, so the end is found without the
    // table's log line for an unknown row.
    const auto hasRow = [prefix](std::int32_t n) {
        const auto id = platform::EnumFromName<data::PlayerRowId>(NumberedCode(prefix, n));
        return id && static_cast<size_t>(*id) < data::G2U::_Player_DB->Rows.size();
    };
    std::int32_t n = 1;
    while (hasRow(n)) ++n;
    return n - 1;
}

std::optional<std::int32_t> RowNumber(std::string_view code) {
    const size_t underscore = code.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view digits = code.substr(underscore + 1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace dravel::field
