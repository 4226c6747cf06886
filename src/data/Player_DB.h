// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The pickaxe and character table: "Pickaxe_01" to "Pickaxe_10", then
// "Char_01" to "Char_10". These row names are the pickaxe and character
// codes everywhere in the game.

#include <array>
#include <cstdint>
#include <span>

#include "data/Player_DBRow.h"
#include "data/RowTable.h"
#include "platform/io/EnumNames.h"

namespace dravel::data {

// Ties each row name to its position in the pickaxe and character table. A lookup by text finds
// the name in the list below, takes the identifier's value and uses it as the index into the
// parsed rows: "Char_03" becomes 12, and so needs at least 13 rows loaded, or the lookup returns
// null. The values must therefore follow the order in which rows are added, pickaxes before
// characters.
enum class PlayerRowId : std::int32_t {
    Pickaxe_01 = 0,
    Pickaxe_02 = 1,
    Pickaxe_03 = 2,
    Pickaxe_04 = 3,
    Pickaxe_05 = 4,
    Pickaxe_06 = 5,
    Pickaxe_07 = 6,
    Pickaxe_08 = 7,
    Pickaxe_09 = 8,
    Pickaxe_10 = 9,
    Char_01 = 10,
    Char_02 = 11,
    Char_03 = 12,
    Char_04 = 13,
    Char_05 = 14,
    Char_06 = 15,
    Char_07 = 16,
    Char_08 = 17,
    Char_09 = 18,
    Char_10 = 19
};
// A new identifier needs its entry here as well as in the enumeration, and the size 20 must grow
// with it, since surplus entries do not compile.
inline constexpr std::array<platform::EnumName<PlayerRowId>, 20> kPlayerRowIdNames{
    {{PlayerRowId::Pickaxe_01, "Pickaxe_01"}, {PlayerRowId::Pickaxe_02, "Pickaxe_02"},
     {PlayerRowId::Pickaxe_03, "Pickaxe_03"}, {PlayerRowId::Pickaxe_04, "Pickaxe_04"},
     {PlayerRowId::Pickaxe_05, "Pickaxe_05"}, {PlayerRowId::Pickaxe_06, "Pickaxe_06"},
     {PlayerRowId::Pickaxe_07, "Pickaxe_07"}, {PlayerRowId::Pickaxe_08, "Pickaxe_08"},
     {PlayerRowId::Pickaxe_09, "Pickaxe_09"}, {PlayerRowId::Pickaxe_10, "Pickaxe_10"},
     {PlayerRowId::Char_01, "Char_01"},       {PlayerRowId::Char_02, "Char_02"},
     {PlayerRowId::Char_03, "Char_03"},       {PlayerRowId::Char_04, "Char_04"},
     {PlayerRowId::Char_05, "Char_05"},       {PlayerRowId::Char_06, "Char_06"},
     {PlayerRowId::Char_07, "Char_07"},       {PlayerRowId::Char_08, "Char_08"},
     {PlayerRowId::Char_09, "Char_09"},       {PlayerRowId::Char_10, "Char_10"}}};
// The parameter is unnamed because only its type matters: it selects this list among the overloads
// for other enumerations.
constexpr std::span<const platform::EnumName<PlayerRowId>> EnumNamesOf(PlayerRowId) {
    return kPlayerRowIdNames;
}

class Player_DB : public RowTable<Player_DBRow, PlayerRowId> {};

}  // namespace dravel::data
