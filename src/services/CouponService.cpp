// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/CouponService.h"

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"
#include "services/FormFields.h"
#include "services/UrlCodec.h"

namespace dravel::services {
using nlohmann::json;
using platform::Log;

namespace {

bool IsInstallationId(const std::string& id) {
    return !id.empty() && id.size() <= CouponService::kMaxIdBytes && UrlCodec::IsPrintableUtf8(id);
}

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

CouponService::CouponService(AtomicFileStore& store, const ServiceCodes& codes, WallClock clock,
                             RefusalLog& refusals)
    : store_(store),
      codes_(codes),
      clock_(std::move(clock)),
      refusals_(refusals),
      book_(store.Root()) {}

bool CouponService::Prepare() { return book_.Prepare() && LoadUses(); }

void CouponService::Register(HttpRouter& router) {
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
    const auto now = clock_();
    if (coupon->expiresAt && now >= *coupon->expiresAt) return std::string(kExpired);
    std::lock_guard lock(mutex_);
    if (used_.count({code, id}) > 0 || (!coupon->shared && usedCodes_.count(code) > 0)) {
        return std::string(kAlreadyUsed);
    }
    std::vector<Use> uses = uses_;
    uses.push_back({code, id, UnixSeconds(now)});
    if (!SaveUses(uses)) return std::nullopt;
    uses_ = std::move(uses);
    used_.emplace(code, id);
    usedCodes_.insert(code);
    Log::Write("Coupons: a " + coupon->tag + " coupon was used");
    return coupon->tag;
}

bool CouponService::LoadUses() {
    const std::string file(kUsesFile);
    const std::optional<std::string> text = store_.Read(file);
    if (!text) return true;
    std::optional<std::vector<Use>> uses = UsesFrom(*text);
    if (!uses) {
        Log::Write("Coupons: " + file + " is unreadable; starting with no uses");
        return store_.KeepAside(file).has_value();
    }
    uses_ = std::move(*uses);
    for (const Use& use : uses_) {
        used_.emplace(use.coupon, use.id);
        usedCodes_.insert(use.coupon);
    }
    return true;
}

std::optional<std::vector<CouponService::Use>> CouponService::UsesFrom(const std::string& text) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("uses") || !document["uses"].is_array()) {
        return std::nullopt;
    }
    std::vector<Use> uses;
    for (const json& item : document["uses"]) {
        const bool complete = item.is_object() && item.value("coupon", json()).is_string() &&
                              item.value("id", json()).is_string() &&
                              item.value("used_at", json()).is_number_integer();
        if (!complete) return std::nullopt;
        uses.push_back({item["coupon"].get<std::string>(), item["id"].get<std::string>(),
                        item["used_at"].get<std::int64_t>()});
    }
    return uses;
}

bool CouponService::SaveUses(const std::vector<Use>& uses) const {
    json list = json::array();
    for (const Use& use : uses) {
        list.push_back({{"coupon", use.coupon}, {"id", use.id}, {"used_at", use.usedAt}});
    }
    const json document = {{"uses", std::move(list)}};
    return store_.Write(std::string(kUsesFile),
                        document.dump(1, '\t', false, json::error_handler_t::replace) + "\n");
}

}  // namespace dravel::services
