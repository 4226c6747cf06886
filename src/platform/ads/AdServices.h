// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Where the game finds its advertising services: one object that survives
// scene changes carries the built-in rewarded-video and interstitial
// services, set up from the settings.

#include <string_view>

#include "platform/io/Settings.h"

namespace dravel::platform {
class Engine;
}

namespace dravel::platform::ads {

class InterstitialService;
class RewardedVideoService;

class AdServices {
  public:
    static constexpr std::string_view kObjectName = "AdServices";

    // Makes the services object in the engine's world, before the first scene.
    static void Install(Engine& engine, const Settings& settings);
    // The installed services of the current engine; nullptr when none are.
    static RewardedVideoService* Rewarded();
    static InterstitialService* Interstitial();
};

}  // namespace dravel::platform::ads
