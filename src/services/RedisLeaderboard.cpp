// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/RedisLeaderboard.h"

#include <charconv>
#include <cstdio>

namespace dravel::services {
using nlohmann::json;

namespace {

constexpr std::string_view kRank = "dravel:lb:rank";
constexpr std::string_view kNames = "dravel:lb:names";
constexpr std::string_view kSerial = "dravel:lb:serial";
constexpr size_t kDigits = 16;

// KEYS: rank, names, serial. ARGV: the new rank text, the name, the entry's JSON, the
// most entries kept. Keeps a name's higher score; 1 when the entry went in.
constexpr std::string_view kAddScript = R"lua(
local function higher(a, b)
  local a1, b1 = tonumber(string.sub(a, 1, 8), 16), tonumber(string.sub(b, 1, 8), 16)
  if a1 ~= b1 then return a1 < b1 end
  return tonumber(string.sub(a, 9, 16), 16) < tonumber(string.sub(b, 9, 16), 16)
end
local old = redis.call('HGET', KEYS[2], ARGV[2])
if old then
  if not higher(ARGV[1], old) then return 0 end
  redis.call('ZREM', KEYS[1], old)
end
local member = ARGV[1] .. string.format('%016x', redis.call('INCR', KEYS[3])) .. ARGV[3]
redis.call('ZADD', KEYS[1], 0, member)
redis.call('HSET', KEYS[2], ARGV[2], member)
if redis.call('ZCARD', KEYS[1]) > tonumber(ARGV[4]) then
  local lowest = redis.call('ZPOPMAX', KEYS[1])[1]
  redis.call('HDEL', KEYS[2], cjson.decode(string.sub(lowest, 33)).name)
end
return 1
)lua";

}  // namespace

RedisLeaderboard::RedisLeaderboard(std::shared_ptr<RedisConnections> redis)
    : redis_(std::move(redis)) {}

std::string RedisLeaderboard::RankText(std::int64_t score) {
    // Flipping the sign bit orders the scores as unsigned numbers; inverting puts the
    // highest first.
    const std::uint64_t order = ~(static_cast<std::uint64_t>(score) ^ (std::uint64_t{1} << 63));
    char text[kDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(order));
    return std::string(text, kDigits);
}

bool RedisLeaderboard::Load() { return redis_->Run({"PING"}) != nullptr; }

bool RedisLeaderboard::Add(LeaderboardEntry entry) {
    entry.serial = 0;
    const std::string rank = RankText(entry.score);
    const std::string payload = entry.ToJson().dump(-1, ' ', false, json::error_handler_t::replace);
    const std::string most = std::to_string(kMaxEntries);
    return redis_->Expect(redis_->RunScript(kAddScript, {kRank, kNames, kSerial},
                                            {rank, entry.name, payload, most}),
                          REDIS_REPLY_INTEGER) != nullptr;
}

std::optional<std::vector<LeaderboardEntry>> RedisLeaderboard::Top(size_t count) {
    const std::string last = std::to_string(count - 1);
    const RedisConnections::Reply reply =
        redis_->Expect(redis_->Run({"ZRANGE", kRank, "0", last}), REDIS_REPLY_ARRAY);
    if (!reply) return std::nullopt;
    std::vector<LeaderboardEntry> entries;
    for (size_t i = 0; i < reply->elements; ++i) {
        const redisReply* member = reply->element[i];
        std::optional<LeaderboardEntry> entry = member->type == REDIS_REPLY_STRING
                                                    ? EntryFrom({member->str, member->len})
                                                    : std::nullopt;
        if (!entry) {
            redis_->Complain("an unreadable leaderboard entry");
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::optional<LeaderboardEntry> RedisLeaderboard::EntryFrom(std::string_view member) {
    if (member.size() <= 2 * kDigits) return std::nullopt;
    std::uint64_t serial = 0;
    const char* digits = member.data() + kDigits;
    const auto [end, error] = std::from_chars(digits, digits + kDigits, serial, 16);
    if (error != std::errc{} || end != digits + kDigits) return std::nullopt;
    const json item = json::parse(member.substr(2 * kDigits), nullptr, false);
    std::optional<LeaderboardEntry> entry = LeaderboardEntry::FromJson(item);
    if (entry) entry->serial = serial;
    return entry;
}

bool RedisLeaderboard::Clear() { return redis_->Run({"DEL", kRank, kNames}) != nullptr; }

}  // namespace dravel::services
