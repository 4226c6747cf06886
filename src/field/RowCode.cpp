// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/RowCode.h"

#include <charconv>
#include <cstdio>

namespace dravel::field {

std::string PickaxeCode(std::int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(number));
    return std::string("Pickaxe_") + digits;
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
