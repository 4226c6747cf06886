// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/LeaderboardEntry.h"

namespace dravel::services {
using nlohmann::json;

// The keys must match those FromJson reads, "posted_at" for postedAt included, or stored entries
// will no longer load.
json LeaderboardEntry::ToJson() const {
    return {{"name", name}, {"score", score},        {"seconds", seconds},
            {"text", text}, {"posted_at", postedAt}, {"serial", serial}};
}

std::optional<LeaderboardEntry> LeaderboardEntry::FromJson(const json& item) {
    // A missing key yields null and fails its type check like a wrong type. The serial must be
    // unsigned, so a negative one is refused.
    const bool complete = item.is_object() && item.value("name", json()).is_string() &&
                          item.value("text", json()).is_string() &&
                          item.value("score", json()).is_number_integer() &&
                          item.value("seconds", json()).is_number_integer() &&
                          item.value("posted_at", json()).is_number_integer() &&
                          item.value("serial", json()).is_number_unsigned();
    if (!complete) return std::nullopt;
    return LeaderboardEntry{
        item["name"].get<std::string>(),       item["score"].get<std::int64_t>(),
        item["seconds"].get<std::int64_t>(),   item["text"].get<std::string>(),
        item["posted_at"].get<std::int64_t>(), item["serial"].get<std::uint64_t>()};
}

// Strict, so it can serve as a sort order: with equal scores, serial 2 comes before serial 5, and
// an entry never before itself.
bool LeaderboardEntry::Before(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.serial < b.serial;
}

}  // namespace dravel::services
