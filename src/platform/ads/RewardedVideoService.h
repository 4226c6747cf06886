// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A rewarded-video advertising service: set up with the game's advertising
// identifier, asked whether a placement has a video ready, and told to show
// it; the callback reports how the video ended.

#include <string_view>

#include "platform/ads/ShowResult.h"

namespace dravel::platform::ads {

class RewardedVideoService {
  public:
    virtual ~RewardedVideoService() = default;

    virtual void Initialize(std::string_view gameId) = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    virtual void Show(std::string_view placement, ShowCallback onEnd) = 0;
};

}  // namespace dravel::platform::ads
