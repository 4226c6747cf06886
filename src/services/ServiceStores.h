// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the services keep what players share: the shared text files, the leaderboard,
// the coupon uses and the offer installs. All of them in the data directory (one
// server), or all in one Redis (several servers serving one game).

#include <memory>
#include <optional>
#include <string>

#include "services/AtomicFileStore.h"
#include "services/CouponUses.h"
#include "services/Leaderboard.h"
#include "services/OfferInstalls.h"
#include "services/SharedTextStore.h"
#include "services/WallClock.h"

namespace dravel::services {

struct ServiceStores {
    std::unique_ptr<SharedTextStore> texts;
    std::unique_ptr<Leaderboard> leaderboard;
    std::unique_ptr<CouponUses> couponUses;
    std::unique_ptr<OfferInstalls> offerInstalls;

    // The stores `address` names: empty for the data directory `files` keeps, or
    // "redis://HOST:PORT[/DB]"; absent (and a log line) for any other address. Redis's
    // log lines are limited by `clock`'s minutes.
    static std::optional<ServiceStores> Open(const std::string& address, AtomicFileStore& files,
                                             const WallClock& clock);
};

}  // namespace dravel::services
