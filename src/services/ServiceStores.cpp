// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/ServiceStores.h"

#include "platform/io/Log.h"
#include "services/FolderCouponUses.h"
#include "services/FolderLeaderboard.h"
#include "services/FolderOfferInstalls.h"
#include "services/FolderTextStore.h"
#include "services/RedisCouponUses.h"
#include "services/RedisLeaderboard.h"
#include "services/RedisOfferInstalls.h"
#include "services/RedisTextStore.h"

namespace dravel::services {

// Builds the four stores on a single backend, so a result never mixes folder and Redis stores. The
// address alone decides which, and the caller gets either the full set or nothing.
std::optional<ServiceStores> ServiceStores::Open(const std::string& address, AtomicFileStore& files,
                                                 const WallClock& clock) {
    if (address.empty()) {
        // The text store is opened first because it is the only one here that reports failure by a
        // null pointer; the other three are simply constructed from `files`.
        std::unique_ptr<SharedTextStore> texts = FolderTextStore::Open(files.Root());
        if (!texts) return std::nullopt;
        return ServiceStores{std::move(texts), std::make_unique<FolderLeaderboard>(files),
                             std::make_unique<FolderCouponUses>(files),
                             std::make_unique<FolderOfferInstalls>(files)};
    }
    const std::optional<RedisConnections::Address> parsed = RedisConnections::ParseAddress(address);
    if (!parsed) {
        platform::Log::Write("Stand-in services: the store must be redis://HOST:PORT[/DB]");
        return std::nullopt;
    }
    // One connections object is shared by the four Redis stores, so they use the same parsed
    // address and clock.
    const auto redis = std::make_shared<RedisConnections>(*parsed, clock);
    return ServiceStores{
        std::make_unique<RedisTextStore>(redis), std::make_unique<RedisLeaderboard>(redis),
        std::make_unique<RedisCouponUses>(redis), std::make_unique<RedisOfferInstalls>(redis)};
}

}  // namespace dravel::services
