// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The daily money ranking behind the leaderboard service: one entry per name, which
// keeps the name's higher score, ranked by score, best first, and among equal scores
// by who reached it first. A full board lets a new name in only by pushing out the
// lowest entry.

#include <optional>
#include <vector>

#include "services/LeaderboardEntry.h"

namespace dravel::services {

class Leaderboard {
  public:
    static constexpr size_t kMaxEntries = 5000;

    virtual ~Leaderboard() = default;

    // Reads the stored board; false only when the store refused.
    virtual bool Load() = 0;
    // Posts an entry (its serial is given by the board); a name already on the board
    // keeps the higher of its two scores. False when the change could not be stored
    // (the board is then unchanged).
    virtual bool Add(LeaderboardEntry entry) = 0;
    // The first `count` entries, best first; absent when the store could not be read.
    virtual std::optional<std::vector<LeaderboardEntry>> Top(size_t count) = 0;
    virtual bool Clear() = 0;
};

}  // namespace dravel::services
