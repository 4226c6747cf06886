// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The leaderboard in Redis, shared by every server on it: a sorted set
// "dravel:lb:rank" whose members sort by bytes into rank order (16 hex digits of the
// score, highest first, 16 of the posting serial, then the entry's JSON), a hash
// "dravel:lb:names" from each name to its member, and the serial counter
// "dravel:lb:serial". A post runs as one script, so two servers never both keep a
// name.

#include <memory>

#include "services/Leaderboard.h"
#include "services/RedisConnections.h"

namespace dravel::services {

class RedisLeaderboard : public Leaderboard {
  public:
    explicit RedisLeaderboard(std::shared_ptr<RedisConnections> redis);

    bool Load() override;
    bool Add(LeaderboardEntry entry) override;
    std::optional<std::vector<LeaderboardEntry>> Top(size_t count) override;
    bool Clear() override;

    // The 16 hex digits that sort higher scores first.
    static std::string RankText(std::int64_t score);

  private:
    static std::optional<LeaderboardEntry> EntryFrom(std::string_view member);

    std::shared_ptr<RedisConnections> redis_;
};

}  // namespace dravel::services
