// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ads/AdServices.h"

#include "platform/ads/SponsorInterstitial.h"
#include "platform/ads/SponsorVideo.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::platform::ads {
namespace {

// Keeps the ad services as components of one named object and finds that object again by name on
// each call, so no pointer is stored here. Install must run first; without an engine or the
// object, both lookups give nullptr.
GameObject* Holder() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetWorld().FindByName(AdServices::kObjectName);
}

}  // namespace

void AdServices::Install(Engine& engine, const Settings& settings) {
    GameObject& holder = engine.GetWorld().CreateObject(std::string(kObjectName));
    // Without this a scene change would remove the object, and later lookups would find nothing.
    holder.DontDestroyOnLoad();
    holder.AddComponent<SponsorVideo>(settings.adsVideoReady, settings.adsVideoSeconds);
    holder.AddComponent<SponsorInterstitial>();
}

RewardedVideoService* AdServices::Rewarded() {
    GameObject* holder = Holder();
    return holder != nullptr ? holder->GetComponent<SponsorVideo>() : nullptr;
}

InterstitialService* AdServices::Interstitial() {
    GameObject* holder = Holder();
    return holder != nullptr ? holder->GetComponent<SponsorInterstitial>() : nullptr;
}

}  // namespace dravel::platform::ads
