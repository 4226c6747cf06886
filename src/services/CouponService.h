// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coupon service: POST "/api/UseCoupon.php" with `key`, `coupon` and `id`. Each
// installation id may use each coupon once. The answer is the coupon's reward tag, or
// a result code: "-201" already used by this id, "-300" unknown coupon, "-301" expired
// coupon, "-302" malformed coupon or id, "-303" wrong key. The key is checked first, so
// a caller without it learns nothing about coupons. Uses live in "coupon_uses.json".

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/CouponBook.h"
#include "services/HttpRouter.h"
#include "services/RefusalLog.h"
#include "services/ServiceCodes.h"
#include "services/WallClock.h"

namespace dravel::services {

class CouponService {
  public:
    static constexpr std::string_view kUsesFile = "coupon_uses.json";
    static constexpr std::string_view kAlreadyUsed = "-201";
    static constexpr std::string_view kUnknown = "-300";
    static constexpr std::string_view kExpired = "-301";
    static constexpr std::string_view kMalformed = "-302";
    static constexpr std::string_view kWrongKey = "-303";
    static constexpr size_t kMaxIdBytes = 128;

    CouponService(AtomicFileStore& store, const ServiceCodes& codes, WallClock clock,
                  RefusalLog& refusals);

    // Makes the coupon folders, loads the coupons and the stored uses.
    bool Prepare();
    void Register(HttpRouter& router);

  private:
    struct Use {
        std::string coupon;
        std::string id;
        std::int64_t usedAt = 0;
    };

    void Handle(const HttpRequest& request, HttpResponse& response);
    // The reply text; absent when the use could not be stored.
    std::optional<std::string> Answer(const std::optional<std::string>& key,
                                      const std::optional<std::string>& coupon,
                                      const std::optional<std::string>& id);
    std::optional<std::string> Redeem(const std::string& code, const std::string& id);
    bool LoadUses();
    static std::optional<std::vector<Use>> UsesFrom(const std::string& text);
    bool SaveUses(const std::vector<Use>& uses) const;

    AtomicFileStore& store_;
    const ServiceCodes& codes_;
    WallClock clock_;
    RefusalLog& refusals_;
    CouponBook book_;
    std::mutex mutex_;
    std::vector<Use> uses_;
    std::set<std::pair<std::string, std::string>> used_;  // (coupon, id)
    std::set<std::string> usedCodes_;
};

}  // namespace dravel::services
