// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/FolderCouponUses.h"

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"

namespace dravel::services {
using nlohmann::json;
using platform::Log;

// Keeps coupon uses in memory and mirrors them to one JSON file, rewritten whole at each new use.
// The entry list is what gets stored; the two sets are lookups built from it, one by coupon and
// id, one by coupon alone, and must change together with it. Load has to run before the first Use,
// or the next save would replace the stored uses with a list that lacks them.
FolderCouponUses::FolderCouponUses(AtomicFileStore& store) : store_(store) {}

bool FolderCouponUses::Load() {
    std::lock_guard lock(mutex_);
    const std::string file(kFileName);
    const std::optional<std::string> text = store_.Read(file);
    if (!text) return true;
    std::optional<std::vector<Entry>> entries = EntriesFrom(*text);
    if (!entries) {
        Log::Write("Coupons: " + file + " is unreadable; starting with no uses");
        // The old file must be out of the way before a save reuses its name, so failing to set it
        // aside fails the load.
        return store_.KeepAside(file).has_value();
    }
    entries_ = std::move(*entries);
    for (const Entry& entry : entries_) {
        used_.emplace(entry.coupon, entry.id);
        usedCodes_.insert(entry.coupon);
    }
    return true;
}

CouponUses::Outcome FolderCouponUses::Use(const std::string& code, const std::string& id,
                                          bool shared, std::int64_t usedAt) {
    std::lock_guard lock(mutex_);
    // If A has used code X, B is refused by the second test unless X is shared; A is refused by
    // the first either way.
    if (used_.count({code, id}) > 0 || (!shared && usedCodes_.count(code) > 0)) {
        return Outcome::kAlreadyUsed;
    }
    // The longer list is saved before memory changes, so a failed save leaves the code unused
    // here.
    std::vector<Entry> entries = entries_;
    entries.push_back({code, id, usedAt});
    if (!Save(entries)) return Outcome::kNotStored;
    entries_ = std::move(entries);
    used_.emplace(code, id);
    usedCodes_.insert(code);
    return Outcome::kPaid;
}

std::optional<std::vector<FolderCouponUses::Entry>> FolderCouponUses::EntriesFrom(
    const std::string& text) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("uses") || !document["uses"].is_array()) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const json& item : document["uses"]) {
        // value() throws on anything but an object, so is_object comes first; a missing field
        // reads as null and fails its type test.
        const bool complete = item.is_object() && item.value("coupon", json()).is_string() &&
                              item.value("id", json()).is_string() &&
                              item.value("used_at", json()).is_number_integer();
        if (!complete) return std::nullopt;
        entries.push_back({item["coupon"].get<std::string>(), item["id"].get<std::string>(),
                           item["used_at"].get<std::int64_t>()});
    }
    return entries;
}

bool FolderCouponUses::Save(const std::vector<Entry>& entries) const {
    json list = json::array();
    for (const Entry& entry : entries) {
        list.push_back({{"coupon", entry.coupon}, {"id", entry.id}, {"used_at", entry.usedAt}});
    }
    const json document = {{"uses", std::move(list)}};
    return store_.Write(std::string(kFileName),
                        document.dump(1, '\t', false, json::error_handler_t::replace) + "\n");
}

}  // namespace dravel::services
