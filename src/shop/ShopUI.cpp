// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/ShopUI.h"

#include <string>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/GameServices.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/io/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "shop/ScreenElements.h"
#include "ui/ValueLabel.h"

namespace dravel::shop {
namespace {

using platform::ads::ShowResult;

// Drives the shop hub, whose buttons either swap it for another screen through
// ScreenElements::Replace or lead through a prompt to a rewarded video. The video path runs from
// StartAds to ShowRewardedAd and ends in HandleShowResult, which pays the crystals. The time stamp
// under kAdsStampKey decides which of the two ad buttons shows. CheckAdsBtn reads it at the start,
// when a video begins and after a reward.
constexpr const char* kTocUI = "UI/TOC/TOC_UI";

}  // namespace

void ShopUI::Awake() {
    const platform::GameObject& self = gameObject();
    _AdsPromptUI = self.Find("AdsPrompt");
    _AdsBtn = self.Find("UI/Ads");
    _NoAdsBtn = self.Find("UI/NoAds");
    _AdsLateTimeLabel = ScreenElements::At<platform::Label>(self, "UI/NoAds/LateTime");
    _TocBtn = self.Find("UI/Toc");
}

void ShopUI::Start() {
    if (platform::ads::RewardedVideoService* video = platform::ads::AdServices::Rewarded())
        video->Initialize(online::GameServices::Config().adsGameId);
    engine().Sound().Play("Open_UI_01");
    // The offer list is a screen of its own; without it the entry would do nothing.
    ScreenElements::SetActive(_TocBtn, engine().GetTemplates().Has(kTocUI));
    CheckAdsBtn();
}

void ShopUI::ShowPickaxeUI() { ScreenElements::Replace(gameObject(), "UI/ShopUI/PickaxeUI"); }

void ShopUI::ShowCharListUI() { ScreenElements::Replace(gameObject(), "UI/ShopUI/CharListUI"); }

void ShopUI::ShowToc() { ScreenElements::Replace(gameObject(), kTocUI); }

void ShopUI::ShowAdsPrompt() { ScreenElements::SetActive(_AdsPromptUI, true); }

void ShopUI::HideAdsPrompt() { ScreenElements::SetActive(_AdsPromptUI, false); }

void ShopUI::StartAds() {
    // Hidden before the video is asked for, so the prompt is gone even when no video is ready and
    // nothing plays.
    HideAdsPrompt();
    ShowRewardedAd();
}

void ShopUI::CheckAdsBtn() {
    const std::int32_t wait = data::SimpleScript::CheckActionTime(kAdsStampKey, kAdsWaitMinutes);
    // The wait is in minutes. Zero or less offers the video; a wait of 3 shows the grey button
    // with 3 in its text.
    const bool mayWatch = wait <= 0;
    ScreenElements::SetActive(_AdsBtn, mayWatch);
    ScreenElements::SetActive(_NoAdsBtn, !mayWatch);
    if (mayWatch) {
        // Reset in this branch alone, so a wait that is still running keeps its stamp.
        data::SimpleScript::ResetActionTime(kAdsStampKey);
    } else if (platform::Label* label = _AdsLateTimeLabel.Get()) {
        label->SetText(data::MyUtil::GetLocalizeTextWithKey("LateTime_01", std::to_string(wait)));
    }
}

void ShopUI::ShowRewardedAd() {
    platform::ads::RewardedVideoService* video = platform::ads::AdServices::Rewarded();
    // Leaves before the stamp is saved, so a press with no video ready costs the player no waiting
    // time.
    if (video == nullptr || !video->IsReady(kPlacement)) return;
    // The stamp must be saved before CheckAdsBtn reads it, or the hub would go on offering the
    // video. It counts from the start of the video, so a skipped or failed one begins the wait
    // too.
    data::SimpleScript::SaveActionTime(kAdsStampKey);
    CheckAdsBtn();
    video->Show(kPlacement, [self = platform::ComponentRef<ShopUI>(this)](ShowResult result) {
        // The card covers the hub while it plays, so the hub is still there.
        if (ShopUI* hub = self.Get()) hub->HandleShowResult(result);
    });
}

void ShopUI::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: {
            const std::int32_t reward = engine().GetRandom().Range(kMinReward, kMaxReward);
            // Needs UserMgr::Singleton to be set. The crystals are added to the profile first,
            // then the alert names the same number.
            data::UserMgr::Singleton->_Crystal += reward;
            data::MyUtil::ShowAlertText(
                data::MyAlertType::Normal,
                ui::ValueLabel::Counted(static_cast<double>(reward), data::MyNumType::NoPoint,
                                        "Ads_Alert_01"));
            // Time has passed while the video played, so the minutes on the waiting button are
            // worked out again.
            CheckAdsBtn();
            break;
        }
        case ShowResult::Skipped:
            platform::Log::Write("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Failed:
            platform::Log::Write("The ad failed to be shown.");
            break;
    }
}

void ShopUI::TouchClose() { engine().GetWorld().Destroy(gameObject()); }

}  // namespace dravel::shop
