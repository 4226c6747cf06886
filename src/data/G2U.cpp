// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/G2U.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/TableCsvLoader.h"
#include "platform/io/Log.h"

namespace dravel::data {

namespace {

// True when `table` holds the row `name`, which the game cannot do without;
// otherwise a log line naming the file and the row.
template <class Table>
bool HasRequiredRow(const Table& table, const std::filesystem::path& file, std::string_view name) {
    const auto names = table.RowNames();
    // A name's position doubles as its row index. An absent name gives names.size(), which the
    // test below turns away as long as there are no more rows than names; so does a listed name
    // whose row is lacking, as position 2 with two rows.
    const auto position =
        static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    if (position < table.Rows.size()) return true;
    platform::Log::Write("Table " + file.string() + ": no row " + std::string(name) +
                         "; the game cannot start without it");
    return false;
}

}  // namespace

bool G2U::Load(const std::filesystem::path& assetDir) {
    Player_DB playerDb;
    Config_DB configDb;
    const std::filesystem::path tables = assetDir / "tables";
    const std::filesystem::path playerFile = tables / "Player_DB.csv";
    const std::filesystem::path configFile = tables / "Config_DB.csv";
    // The && chain looks for rows only once the file has been read, and stops at the first row
    // that is missing.
    const bool playerRead = TableCsvLoader::Load(playerDb, playerFile) &&
                            HasRequiredRow(playerDb, playerFile, "Pickaxe_01") &&
                            HasRequiredRow(playerDb, playerFile, "Char_01");
    // Read even when the player table failed, so that one attempt can log the problems of both
    // files.
    const bool configRead =
        TableCsvLoader::Load(configDb, configFile) && HasRequiredRow(configDb, configFile, "A");
    if (!playerRead || !configRead) return false;
    // Reached only with two complete local tables, so a failed load never replaces just one
    // reference.
    Set(std::move(playerDb), std::move(configDb));
    return true;
}

void G2U::Set(Player_DB playerDb, Config_DB configDb) {
    _Player_DB = std::make_shared<const Player_DB>(std::move(playerDb));
    _Config_DB = std::make_shared<const Config_DB>(std::move(configDb));
}

// MyUtil dereferences both references unchecked, so Load or Set must run again before its next
// table lookup.
void G2U::Reset() {
    _Player_DB.reset();
    _Config_DB.reset();
}

}  // namespace dravel::data
