// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One name's entry on the leaderboard, and its stored JSON form.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace dravel::services {

struct LeaderboardEntry {
    std::string name;
    std::int64_t score = 0;
    std::int64_t seconds = 0;  // the add request's third number, echoed back
    std::string text;
    std::int64_t postedAt = 0;  // unix seconds of the post that set the score
    std::uint64_t serial = 0;   // order of posting; breaks ties

    nlohmann::json ToJson() const;
    // Absent when a field is missing or of the wrong type.
    static std::optional<LeaderboardEntry> FromJson(const nlohmann::json& item);
    // The rank order: higher score first, then the earlier post.
    static bool Before(const LeaderboardEntry& a, const LeaderboardEntry& b);
};

}  // namespace dravel::services
