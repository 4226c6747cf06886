// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Pickaxe row names by number: "Pickaxe_" and the number with two digits,
// and the number read back from a row name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravel::field {

std::string PickaxeCode(std::int32_t number);
// The two digits after the underscore of "Pickaxe_04"; none when they do not read.
std::optional<std::int32_t> RowNumber(std::string_view code);

}  // namespace dravel::field
