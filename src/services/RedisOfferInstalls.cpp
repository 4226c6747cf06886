// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/RedisOfferInstalls.h"

namespace dravel::services {

namespace {

constexpr std::string_view kCount = "dravel:offers:count";

// KEYS: the user's installs, the count of all. ARGV: the package, the time of the
// claim, the most claims kept. 1 when the user has claimed the package, 0 when full.
constexpr std::string_view kRecordScript = R"lua(
if redis.call('HEXISTS', KEYS[1], ARGV[1]) == 1 then return 1 end
if tonumber(redis.call('GET', KEYS[2]) or '0') >= tonumber(ARGV[3]) then return 0 end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
redis.call('INCR', KEYS[2])
return 1
)lua";

}  // namespace

RedisOfferInstalls::RedisOfferInstalls(std::shared_ptr<RedisConnections> redis)
    : redis_(std::move(redis)) {}

std::string RedisOfferInstalls::KeyOf(const std::string& user) {
    return "dravel:offers:user:" + user;
}

bool RedisOfferInstalls::Load() { return redis_->Run({"PING"}) != nullptr; }

bool RedisOfferInstalls::Record(const std::string& user, const std::string& package,
                                std::int64_t at) {
    const std::string key = KeyOf(user);
    const std::string time = std::to_string(at);
    const std::string most = std::to_string(kMaxInstalls);
    const RedisConnections::Reply reply =
        redis_->Expect(redis_->RunScript(kRecordScript, {key, kCount}, {package, time, most}),
                       REDIS_REPLY_INTEGER);
    return reply && reply->integer == 1;
}

std::optional<std::set<std::string>> RedisOfferInstalls::PackagesOf(const std::string& user) {
    const std::string key = KeyOf(user);
    const RedisConnections::Reply reply =
        redis_->Expect(redis_->Run({"HKEYS", key}), REDIS_REPLY_ARRAY);
    if (!reply) return std::nullopt;
    std::set<std::string> packages;
    for (size_t i = 0; i < reply->elements; ++i) {
        const redisReply* package = reply->element[i];
        packages.emplace(package->str, package->len);
    }
    return packages;
}

}  // namespace dravel::services
