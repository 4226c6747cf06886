// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/ResetUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/SceneNames.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "online/GameServices.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/InterstitialService.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "shop/Potal.h"
#include "shop/ScreenElements.h"

namespace dravel::shop {
namespace {

using platform::ads::AdServices;
using platform::ads::ShowResult;

}  // namespace

// Runs the reset as a chain of steps: TouchDone starts the Confirm routine, Confirm starts
// CountDown, and CountDown asks for the video, whose result either reloads the scene or closes the
// screen. Awake finds the elements by child path, and each use checks that its element is still
// there. _Leaving is set just before the scene change and turns later TouchDone, TouchCancel and
// LoadResetScene calls into no-ops.
void ResetUI::Awake() {
    const platform::GameObject& self = gameObject();
    _StartReset = self.Find("StartReset");
    _CountLabel = ScreenElements::At<platform::Label>(self, "StartReset/Count");
    _WarningUI = self.Find("WarningUI");
    _WarningLabel = ScreenElements::At<platform::Label>(self, "WarningUI/UI/Value");
    _WarningProgress = ScreenElements::At<platform::ProgressBar>(self, "WarningUI/UI/Progress");
    InterstitialAdId = online::GameServices::Config().adsInterstitialUnitId;
    if (platform::ads::InterstitialService* banner = AdServices::Interstitial()) {
        // The service is set up again just when it holds a different unit id, so opening this
        // screen repeatedly does not restart it.
        if (banner->UnitId() != InterstitialAdId) banner->SetUp(InterstitialAdId);
    }
}

void ResetUI::Start() {
    if (platform::ads::RewardedVideoService* video = AdServices::Rewarded())
        video->Initialize(online::GameServices::Config().adsGameId);
}

void ResetUI::TouchDone() {
    if (_Leaving) return;
    // Both routines are stopped first, so a second press starts the bar anew and an earlier
    // countdown cannot reach its ad beside the new run.
    StopRoutine("Confirm");
    StopRoutine("CountDown");
    ScreenElements::SetActive(_StartReset, false);
    StartRoutine("Confirm", Confirm());
}

platform::Routine ResetUI::Confirm() {
    ScreenElements::SetActive(_WarningUI, true);
    _ConfirmSteps = 0;
    // t starts one step in, so the first pass already draws 0.01 / 2.0 = 0.005, which the label
    // cuts down to "0%".
    float t = kConfirmStep;
    for (;;) {
        ++_ConfirmSteps;
        const float value = std::clamp(t / kConfirmSeconds, 0.0f, 1.0f);
        if (platform::ProgressBar* bar = _WarningProgress.Get()) bar->SetValue(value);
        if (platform::Label* label = _WarningLabel.Get())
            label->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
        // Tested after drawing, so the last pass shows a full bar and "100%". t is a sum of floats
        // and may pass 2.0 slightly, which the clamp above absorbs.
        if (t >= kConfirmSeconds) break;
        co_await platform::WaitSeconds(kConfirmStep);
        t += kConfirmStep;
    }
    ScreenElements::SetActive(_WarningUI, false);
    ScreenElements::SetActive(_StartReset, true);
    StartRoutine("CountDown", CountDown());
}

platform::Routine ResetUI::CountDown() {
    // Clears a number left by an earlier run. The three-second delay and one second each for 3, 2
    // and 1 put the ad about six seconds after this point.
    ShowCount(0);
    co_await platform::WaitSeconds(kCountdownDelay);
    for (int count = 3; count >= 1; --count) {
        ShowCount(count);
        co_await platform::WaitSeconds(1.0);
    }
    ShowRewardedAd();
}

void ResetUI::ShowCount(int count) {
    if (platform::Label* label = _CountLabel.Get())
        label->SetText(count > 0 ? std::to_string(count) : "");
}

void ResetUI::ResetCancel() {
    // Stopped before the panel is hidden, as a bar left running would go on to start the
    // countdown.
    StopRoutine("Confirm");
    ScreenElements::SetActive(_WarningUI, false);
}

void ResetUI::TouchCancel() {
    // A second press while the screen is being destroyed would put another character on the field.
    if (_Leaving || gameObject().IsDestroying()) return;
    Potal::ReturnToField();
    engine().GetWorld().Destroy(gameObject());
}

void ResetUI::ShowBanner() {
    if (platform::ads::InterstitialService* banner = AdServices::Interstitial()) banner->Show();
}

void ResetUI::ShowRewardedAd() {
    platform::ads::RewardedVideoService* video = AdServices::Rewarded();
    if (video == nullptr || !video->IsReady(kPlacement)) {
        ShowBanner();
        LoadResetScene();
        return;
    }
    // The callback holds a reference and not a bare pointer, so a result that arrives after the
    // screen is gone is dropped.
    video->Show(kPlacement, [self = platform::ComponentRef<ResetUI>(this)](ShowResult result) {
        if (ResetUI* screen = self.Get()) screen->HandleShowResult(result);
    });
}

void ResetUI::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            LoadResetScene();
            break;
        case ShowResult::Skipped:
            TouchCancel();
            platform::Log::Write("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Failed:
            TouchCancel();
            platform::Log::Write("The ad failed to be shown.");
            break;
    }
}

void ResetUI::LoadResetScene() {
    if (_Leaving) return;
    _Leaving = true;
    // Saved first, so that a scene change cut short loses nothing mined.
    if (data::UserMgr* profile = data::UserMgr::Singleton) profile->SaveUserData();
    platform::Log::Write("Stage reset: the stage loads afresh");
    data::SimpleScript::LoadSceneWithLoading(data::kResetScene);
}

}  // namespace dravel::shop
