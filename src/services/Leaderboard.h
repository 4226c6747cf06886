// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The daily money ranking behind the leaderboard service: one entry per name, which
// keeps the name's higher score, ranked by score, best first, and among equal scores
// by who reached it first. It lives in "leaderboard.json" in the data directory; an
// unreadable file is kept aside and the board starts empty.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "services/AtomicFileStore.h"

namespace dravel::services {

struct LeaderboardEntry {
    std::string name;
    std::int64_t score = 0;
    std::int64_t seconds = 0;  // the add request's third number, echoed back
    std::string text;
    std::int64_t postedAt = 0;  // unix seconds of the post that set the score
    std::uint64_t serial = 0;   // order of posting; breaks ties
};

class Leaderboard {
  public:
    static constexpr std::string_view kFileName = "leaderboard.json";
    // A full board lets a new name in only by pushing out the lowest entry.
    static constexpr size_t kMaxEntries = 5000;

    explicit Leaderboard(AtomicFileStore& store);

    // Reads the stored board; false only when the disk refused.
    bool Load();
    // Posts an entry; a name already on the board keeps the higher of its two scores.
    // False when the change could not be stored (the board is then unchanged).
    bool Add(LeaderboardEntry entry);
    // The first `count` entries, best first.
    std::vector<LeaderboardEntry> Top(size_t count) const;
    bool Clear();

  private:
    bool Save(const std::vector<LeaderboardEntry>& entries) const;
    static bool Before(const LeaderboardEntry& a, const LeaderboardEntry& b);

    AtomicFileStore& store_;
    mutable std::mutex mutex_;
    std::vector<LeaderboardEntry> entries_;  // kept in rank order
    std::uint64_t nextSerial_ = 1;
};

}  // namespace dravel::services
