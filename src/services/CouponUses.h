// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The record of which installation used which coupon. A code pays once, to the first
// installation that uses it; a shared code pays every installation once. A use is
// checked and recorded in one step, so a code never pays twice.

#include <cstdint>
#include <string>

namespace dravel::services {

class CouponUses {
  public:
    enum class Outcome { kPaid, kAlreadyUsed, kNotStored };

    virtual ~CouponUses() = default;

    // Reads the stored uses; false only when the store refused.
    virtual bool Load() = 0;
    // Records that `id` used `code` at `usedAt` (unix seconds), unless the rule above
    // refuses it.
    virtual Outcome Use(const std::string& code, const std::string& id, bool shared,
                        std::int64_t usedAt) = 0;
};

}  // namespace dravel::services
