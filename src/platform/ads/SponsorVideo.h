// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The built-in rewarded-video service: a sponsor card of a set length with a
// countdown and a skip control. It answers ready once initialised, unless the
// settings say no video is ready; a card already showing makes another show
// fail.

#include <optional>
#include <string>
#include <utility>

#include "platform/ads/RewardedVideoService.h"
#include "platform/ads/SponsorCard.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::platform::ads {

class SponsorVideo : public Component, public RewardedVideoService {
  public:
    static constexpr const char* kCardName = "SponsorVideo";

    SponsorVideo(bool ready, float seconds) : ready_(ready), seconds_(seconds) {}

    void Initialize(std::string_view gameId) override;
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, ShowCallback onEnd) override;

    const std::string& GameId() const { return gameId_; }
    // Whether videos are to be had at all, as the settings first said.
    void SetReady(bool ready) { ready_ = ready; }
    // The promoted app the next cards show; none shows the fixed message.
    void SetSponsor(std::optional<Sponsor> sponsor) { sponsor_ = std::move(sponsor); }
    const std::optional<Sponsor>& CurrentSponsor() const { return sponsor_; }

  private:
    bool ready_;
    float seconds_;
    bool initialized_ = false;
    std::string gameId_;
    std::optional<Sponsor> sponsor_;
    ComponentRef<SponsorCard> showing_;
};

}  // namespace dravel::platform::ads
