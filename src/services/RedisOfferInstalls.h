// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The offer installs in Redis, shared by every server on it: a hash
// "dravel:offers:user:<user>" from each package the user claimed to the time of the claim,
// and the count of all claims "dravel:offers:count". A claim is checked and recorded
// by one script, so two servers never both record one.

#include <memory>

#include "services/OfferInstalls.h"
#include "services/RedisConnections.h"

namespace dravel::services {

class RedisOfferInstalls : public OfferInstalls {
  public:
    explicit RedisOfferInstalls(std::shared_ptr<RedisConnections> redis);

    bool Load() override;
    bool Record(const std::string& user, const std::string& package, std::int64_t at) override;
    std::optional<std::set<std::string>> PackagesOf(const std::string& user) override;

  private:
    static std::string KeyOf(const std::string& user);

    std::shared_ptr<RedisConnections> redis_;
};

}  // namespace dravel::services
