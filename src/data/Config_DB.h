// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The global settings table: one row, "A".

#include <array>
#include <cstdint>
#include <span>

#include "data/Config_DBRow.h"
#include "data/RowTable.h"
#include "platform/io/EnumNames.h"

namespace dravel::data {

enum class ConfigRowId : std::int32_t { A = 0 };
inline constexpr std::array<platform::EnumName<ConfigRowId>, 1> kConfigRowIdNames{
    {{ConfigRowId::A, "A"}}};
constexpr std::span<const platform::EnumName<ConfigRowId>> EnumNamesOf(ConfigRowId) {
    return kConfigRowIdNames;
}

class Config_DB : public RowTable<Config_DBRow, ConfigRowId> {};

}  // namespace dravel::data
