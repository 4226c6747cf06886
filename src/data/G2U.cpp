// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/G2U.h"

#include "data/TableCsvLoader.h"

namespace dravel::data {

bool G2U::Load(const std::filesystem::path& assetDir) {
    Player_DB playerDb;
    Config_DB configDb;
    const std::filesystem::path tables = assetDir / "tables";
    const bool playerRead = TableCsvLoader::Load(playerDb, tables / "Player_DB.csv");
    const bool configRead = TableCsvLoader::Load(configDb, tables / "Config_DB.csv");
    if (!playerRead || !configRead) return false;
    Set(std::move(playerDb), std::move(configDb));
    return true;
}

void G2U::Set(Player_DB playerDb, Config_DB configDb) {
    _Player_DB = std::make_shared<const Player_DB>(std::move(playerDb));
    _Config_DB = std::make_shared<const Config_DB>(std::move(configDb));
}

void G2U::Reset() {
    _Player_DB.reset();
    _Config_DB.reset();
}

}  // namespace dravel::data
