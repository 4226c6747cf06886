// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coupon uses in Redis, shared by every server on it: a hash
// "dravel:coupon:<code>" from each installation id that used the code to the time of
// its use. A use is checked and recorded by one script, so two servers never both pay
// a code.

#include <memory>

#include "services/CouponUses.h"
#include "services/RedisConnections.h"

namespace dravel::services {

class RedisCouponUses : public CouponUses {
  public:
    explicit RedisCouponUses(std::shared_ptr<RedisConnections> redis);

    bool Load() override;
    Outcome Use(const std::string& code, const std::string& id, bool shared,
                std::int64_t usedAt) override;

  private:
    std::shared_ptr<RedisConnections> redis_;
};

}  // namespace dravel::services
