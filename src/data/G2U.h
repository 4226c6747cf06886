// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Makes the two designer tables reachable from everywhere: every table lookup
// in the game goes through the class-wide _Player_DB and _Config_DB. Both are
// empty until the tables are loaded or set.

#include <filesystem>
#include <memory>

#include "data/Config_DB.h"
#include "data/Player_DB.h"

namespace dravel::data {

class G2U {
  public:
    static inline std::shared_ptr<const Player_DB> _Player_DB;
    static inline std::shared_ptr<const Config_DB> _Config_DB;

    // Loads "tables/Player_DB.csv" and "tables/Config_DB.csv" under the asset
    // directory and sets both references; false, with the references left as
    // they were, when either file cannot be read.
    static bool Load(const std::filesystem::path& assetDir);
    static void Set(Player_DB playerDb, Config_DB configDb);
    // Clears both references.
    static void Reset();
};

}  // namespace dravel::data
