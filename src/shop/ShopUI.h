// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The shop hub: the way to the pickaxe shop, the character shop and the
// offer list, and a rewarded video for free crystals at most once every five
// minutes. The moment the last video started is kept under the hub's own
// preference key; an empty or unreadable stamp lets the player watch.

#include "data/MyClass.h"
#include "platform/ads/ShowResult.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

class ShopUI : public data::MyClass {
  public:
    static constexpr const char* kAdsStampKey = "ShopAdsTime";
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr int kAdsWaitMinutes = 5;
    static constexpr int kMinReward = 6;
    static constexpr int kMaxReward = 15;

    platform::ObjectRef _AdsPromptUI;                           // "AdsPrompt"
    platform::ObjectRef _AdsBtn;                                // "UI/Ads"
    platform::ObjectRef _NoAdsBtn;                              // "UI/NoAds"
    platform::ComponentRef<platform::Label> _AdsLateTimeLabel;  // "UI/NoAds/LateTime"
    platform::ObjectRef _TocBtn;                                // "UI/Toc"

    void Awake() override;
    void Start() override;

    void ShowPickaxeUI();
    void ShowCharListUI();
    void ShowToc();
    void ShowAdsPrompt();
    void HideAdsPrompt();
    void StartAds();
    void CheckAdsBtn();
    void ShowRewardedAd();
    void HandleShowResult(platform::ads::ShowResult result);
    void TouchClose();
};

}  // namespace dravel::shop
