// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// An interstitial advertising service: prepared with an ad unit identifier,
// then told to start an ad, which ends by itself.

#include <optional>
#include <string>

namespace dravel::platform::ads {

class InterstitialService {
  public:
    virtual ~InterstitialService() = default;

    // The unit identifier it is set up with; empty before the first SetUp.
    virtual const std::optional<std::string>& UnitId() const = 0;
    virtual void SetUp(std::string unitId) = 0;
    virtual void Show() = 0;
};

}  // namespace dravel::platform::ads
