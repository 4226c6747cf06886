// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/CouponService.h"

#include "platform/io/Log.h"
#include "services/FormFields.h"
#include "services/UrlCodec.h"

namespace dravel::services {
using platform::Log;

namespace {

// Answers a coupon request by passing it through a chain of checks, where the first that fails
// decides the reply. The key comes first, then the form of code and id, then the lookup in the
// book and the expiry; only after these is the use recorded. Result codes travel as ordinary 200
// replies, while an absent answer means the use was not stored and becomes a 500. Prepare belongs
// before the first request, since it loads the past uses that repeats are checked against.
bool IsInstallationId(const std::string& id) {
    return !id.empty() && id.size() <= CouponService::kMaxIdBytes && UrlCodec::IsPrintableUtf8(id);
}

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
    // The cast drops the fraction: 12.9 seconds after the epoch gives 12.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

CouponService::CouponService(const std::filesystem::path& dataDir, CouponUses& uses,
                             const ServiceCodes& codes, WallClock clock, RefusalLog& refusals)
    : uses_(uses), codes_(codes), clock_(std::move(clock)), refusals_(refusals), book_(dataDir) {}

bool CouponService::Prepare() { return book_.Prepare() && uses_.Load(); }

void CouponService::Register(HttpRouter& router) {
    // The handler keeps `this`, so the service must outlive the router's use of it.
    router.Post("/api/UseCoupon.php", [this](const HttpRequest& request, HttpResponse& response) {
        Handle(request, response);
    });
}

void CouponService::Handle(const HttpRequest& request, HttpResponse& response) {
    const FormFields form = FormFields::FromRequest(request).value_or(FormFields{});
    const std::optional<std::string> answer =
        Answer(form.Get("key"), form.Get("coupon"), form.Get("id"));
    if (!answer) {
        response.SetText(500, "Could not store the use; try again later\n");
        return;
    }
    response.SetText(200, *answer);
}

std::optional<std::string> CouponService::Answer(const std::optional<std::string>& key,
                                                 const std::optional<std::string>& coupon,
                                                 const std::optional<std::string>& id) {
    if (!key || !ServiceCodes::Matches(codes_.couponKey, *key)) {
        refusals_.Note("a coupon request with a wrong key");
        return std::string(kWrongKey);
    }
    const std::optional<std::string> code = CouponBook::Normalise(coupon.value_or(""));
    if (!code || !id || !IsInstallationId(*id)) return std::string(kMalformed);
    return Redeem(*code, *id);
}

std::optional<std::string> CouponService::Redeem(const std::string& code, const std::string& id) {
    const std::optional<Coupon> coupon = book_.Find(code);
    if (!coupon) return std::string(kUnknown);
    // Read once, so that the expiry check and the recorded time agree.
    const auto now = clock_();
    // The expiry instant itself counts as expired. As this comes before Use, a late request
    // records nothing, and an id that used the code earlier now gets "-301", not "-201".
    if (coupon->expiresAt && now >= *coupon->expiresAt) return std::string(kExpired);
    switch (uses_.Use(code, id, coupon->shared, UnixSeconds(now))) {
        case CouponUses::Outcome::kAlreadyUsed:
            return std::string(kAlreadyUsed);
        case CouponUses::Outcome::kNotStored:
            return std::nullopt;
        case CouponUses::Outcome::kPaid:
            break;
    }
    Log::Write("Coupons: a " + coupon->tag + " coupon was used");
    return coupon->tag;
}

}  // namespace dravel::services
