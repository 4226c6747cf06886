// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The built-in interstitial service: a sponsor card with no skip control that
// closes itself after a few seconds. The ad often starts right before a scene
// change, so the card comes back in the next scene for the time left.

#include <optional>
#include <string>

#include "platform/ads/InterstitialService.h"
#include "platform/ads/SponsorCard.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::platform::ads {

class SponsorInterstitial : public Component, public InterstitialService {
  public:
    static constexpr const char* kCardName = "SponsorInterstitial";
    static constexpr float kSeconds = 3.0f;

    const std::optional<std::string>& UnitId() const override { return unitId_; }
    void SetUp(std::string unitId) override { unitId_ = std::move(unitId); }
    void Show() override;

    void Update() override;
    bool Showing() const { return left_ > 0.0f; }

  private:
    std::optional<std::string> unitId_;
    float left_ = 0.0f;
    ComponentRef<SponsorCard> card_;
};

}  // namespace dravel::platform::ads
