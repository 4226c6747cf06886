// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/SharedFiles.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

namespace dravel::services {
namespace {

using nlohmann::json;

bool HasStrings(const json& object, std::initializer_list<const char*> names) {
    return object.is_object() && std::all_of(names.begin(), names.end(), [&](const char* name) {
               const auto member = object.find(name);
               return member != object.end() && member->is_string();
           });
}

// {"List":[{...}, ...]} with every entry holding the named string members.
bool IsEntryList(const json& document, std::initializer_list<const char*> names,
                 size_t leastEntries) {
    if (!document.is_object()) return false;
    const auto list = document.find("List");
    if (list == document.end() || !list->is_array() || list->size() < leastEntries) return false;
    return std::all_of(list->begin(), list->end(),
                       [&](const json& entry) { return HasStrings(entry, names); });
}

// Games read the ID as a 32-bit integer: one outside that range would stop
// every game of the country from reading the alert.
bool IsAlert(const json& document) {
    if (!HasStrings(document, {"Nick", "Text"})) return false;
    const auto id = document.find("ID");
    if (id == document.end() || !id->is_number_integer()) return false;
    if (id->is_number_unsigned()) {
        return id->get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    const auto value = id->get<std::int64_t>();
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

const std::array<SharedFiles::File, 7>& SharedFiles::All() {
    static const std::array<File, 7> files{{
        {"TXT/AnotherUserData.txt", Kind::Roster},
        {"TXT/FreeBoard_krw.txt", Kind::FreeBoard},
        {"TXT/FreeBoard_jpy.txt", Kind::FreeBoard},
        {"TXT/FreeBoard_usd.txt", Kind::FreeBoard},
        {"TXT/SystemAlert_krw.txt", Kind::SystemAlert},
        {"TXT/SystemAlert_jpy.txt", Kind::SystemAlert},
        {"TXT/SystemAlert_usd.txt", Kind::SystemAlert},
    }};
    return files;
}

std::optional<SharedFiles::File> SharedFiles::Find(std::string_view name) {
    const auto& files = All();
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const File& file) { return file.name == name; });
    if (found == files.end()) return std::nullopt;
    return *found;
}

bool SharedFiles::Accepts(Kind kind, std::string_view document) {
    const json parsed = json::parse(document, nullptr, false);
    if (parsed.is_discarded()) return false;
    switch (kind) {
        case Kind::Roster:
            return IsEntryList(parsed, {"Nick", "CharCode"}, 0);
        case Kind::FreeBoard:
            // Writers number a new entry after the newest one, so a board never empties.
            return IsEntryList(parsed, {"Nick", "Num", "Text"}, 1);
        case Kind::SystemAlert:
            return IsAlert(parsed);
    }
    return false;
}

std::optional<std::string_view> SharedFiles::SeedOf(Kind kind) {
    switch (kind) {
        case Kind::FreeBoard:
            return kBoardSeed;
        case Kind::Roster:
            return kRosterSeed;
        case Kind::SystemAlert:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace dravel::services
