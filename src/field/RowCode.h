// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Pickaxe and character row names by number: "Pickaxe_" or "Char_" and the
// number with two digits, the number read back from a row name, and how
// many numbered rows the table has.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::field {

std::string PickaxeCode(std::int32_t number);
std::string CharCode(std::int32_t number);
// The rows "<prefix>01", "<prefix>02", ... of the player table up to the
// first number without a row.
std::int32_t CountRows(std::string_view prefix);
// The two digits after the underscore of "Pickaxe_04"; none when they do not read.
std::optional<std::int32_t> RowNumber(std::string_view code);

}  // namespace dravel::field
