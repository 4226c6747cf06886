// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The leaderboard of one server, in "leaderboard.json" in the data directory and in
// memory; an unreadable file is kept aside and the board starts empty.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/Leaderboard.h"

namespace dravel::services {

class FolderLeaderboard : public Leaderboard {
  public:
    static constexpr std::string_view kFileName = "leaderboard.json";

    explicit FolderLeaderboard(AtomicFileStore& store);

    bool Load() override;
    bool Add(LeaderboardEntry entry) override;
    std::optional<std::vector<LeaderboardEntry>> Top(size_t count) override;
    bool Clear() override;

  private:
    bool Save(const std::vector<LeaderboardEntry>& entries) const;

    AtomicFileStore& store_;
    std::mutex mutex_;
    std::vector<LeaderboardEntry> entries_;  // kept in rank order
    std::uint64_t nextSerial_ = 1;
};

}  // namespace dravel::services
