// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/GameTable.h"

#include "platform/io/Log.h"

namespace dravel::data {

// Only logs; the lookup that calls it must still return its own failure result.
void GameTable::LogNotAMember(std::string_view name) {
    platform::Log::Write(std::string(name) + " is not a member of the rowIds enumeration.");
}

// "Pickaxe_09" with reason "no row" logs "Pickaxe_09 not found: no row".
void GameTable::LogNotFound(std::string_view identifier, std::string_view reason) {
    platform::Log::Write(std::string(identifier) + " not found: " + std::string(reason));
}

}  // namespace dravel::data
