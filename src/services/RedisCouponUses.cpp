// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/RedisCouponUses.h"

namespace dravel::services {

namespace {

// KEYS: the code's uses. ARGV: the id, "1" for a shared code, the time of use. 1 when
// the use was recorded, 0 when the code is used up for this id.
constexpr std::string_view kUseScript = R"lua(
if redis.call('HEXISTS', KEYS[1], ARGV[1]) == 1 then return 0 end
if ARGV[2] ~= '1' and redis.call('HLEN', KEYS[1]) > 0 then return 0 end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[3])
return 1
)lua";

}  // namespace

RedisCouponUses::RedisCouponUses(std::shared_ptr<RedisConnections> redis)
    : redis_(std::move(redis)) {}

bool RedisCouponUses::Load() { return redis_->Run({"PING"}) != nullptr; }

CouponUses::Outcome RedisCouponUses::Use(const std::string& code, const std::string& id,
                                         bool shared, std::int64_t usedAt) {
    const std::string key = "dravel:coupon:" + code;
    const std::string at = std::to_string(usedAt);
    const RedisConnections::Reply reply = redis_->Expect(
        redis_->RunScript(kUseScript, {key}, {id, shared ? "1" : "0", at}), REDIS_REPLY_INTEGER);
    if (!reply) return Outcome::kNotStored;
    return reply->integer == 1 ? Outcome::kPaid : Outcome::kAlreadyUsed;
}

}  // namespace dravel::services
