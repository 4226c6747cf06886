// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The coupon uses of one server, in "coupon_uses.json" in the data directory and in
// memory; an unreadable file is kept aside and the server starts with no uses.

#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "services/AtomicFileStore.h"
#include "services/CouponUses.h"

namespace dravel::services {

class FolderCouponUses : public CouponUses {
  public:
    static constexpr std::string_view kFileName = "coupon_uses.json";

    explicit FolderCouponUses(AtomicFileStore& store);

    bool Load() override;
    Outcome Use(const std::string& code, const std::string& id, bool shared,
                std::int64_t usedAt) override;

  private:
    struct Entry {
        std::string coupon;
        std::string id;
        std::int64_t usedAt = 0;
    };

    static std::optional<std::vector<Entry>> EntriesFrom(const std::string& text);
    bool Save(const std::vector<Entry>& entries) const;

    AtomicFileStore& store_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::set<std::pair<std::string, std::string>> used_;  // (coupon, id)
    std::set<std::string> usedCodes_;
};

}  // namespace dravel::services
