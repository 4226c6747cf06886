// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coupon service: POST "/api/UseCoupon.php" with `key`, `coupon` and `id`. Each
// installation id may use each coupon once. The answer is the coupon's reward tag, or
// a result code: "-201" already used by this id, "-300" unknown coupon, "-301" expired
// coupon, "-302" malformed coupon or id, "-303" wrong key. The key is checked first, so
// a caller without it learns nothing about coupons.

#include <filesystem>
#include <optional>
#include <string>

#include "services/CouponBook.h"
#include "services/CouponUses.h"
#include "services/HttpRouter.h"
#include "services/RefusalLog.h"
#include "services/ServiceCodes.h"
#include "services/WallClock.h"

namespace dravel::services {

class CouponService {
  public:
    static constexpr std::string_view kAlreadyUsed = "-201";
    static constexpr std::string_view kUnknown = "-300";
    static constexpr std::string_view kExpired = "-301";
    static constexpr std::string_view kMalformed = "-302";
    static constexpr std::string_view kWrongKey = "-303";
    static constexpr size_t kMaxIdBytes = 128;

    CouponService(const std::filesystem::path& dataDir, CouponUses& uses, const ServiceCodes& codes,
                  WallClock clock, RefusalLog& refusals);

    // Makes the coupon folders, loads the coupons and the stored uses.
    bool Prepare();
    void Register(HttpRouter& router);

  private:
    void Handle(const HttpRequest& request, HttpResponse& response);
    // The reply text; absent when the use could not be stored.
    std::optional<std::string> Answer(const std::optional<std::string>& key,
                                      const std::optional<std::string>& coupon,
                                      const std::optional<std::string>& id);
    std::optional<std::string> Redeem(const std::string& code, const std::string& id);

    CouponUses& uses_;
    const ServiceCodes& codes_;
    WallClock clock_;
    RefusalLog& refusals_;
    CouponBook book_;
};

}  // namespace dravel::services
