// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The record of which user claimed the install of which offered package. A claim is
// checked and recorded in one step, so a package is claimed once per user.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace dravel::services {

class OfferInstalls {
  public:
    // Past this many recorded installs further claims are refused.
    static constexpr size_t kMaxInstalls = 100'000;

    virtual ~OfferInstalls() = default;

    // Reads the stored installs; false only when the store refused.
    virtual bool Load() = 0;
    // Records that `user` claimed `package` at `at` (unix seconds); true also when the
    // user had claimed it before, false when it could not be stored.
    virtual bool Record(const std::string& user, const std::string& package, std::int64_t at) = 0;
    // The packages `user` claimed; absent when the store could not be read.
    virtual std::optional<std::set<std::string>> PackagesOf(const std::string& user) = 0;
};

}  // namespace dravel::services
