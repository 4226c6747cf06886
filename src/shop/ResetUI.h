// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The stage reset that the reset portal opens: a two-second confirmation bar,
// a 3-2-1 countdown and a rewarded video; a fully watched video reloads the
// same stage through the stepping-stone scene, a skipped or failed one puts
// the character back on the field. With no video ready an interstitial ad
// starts and the stage reloads at once. The profile is saved before the
// scene changes.

#include <string>

#include "data/MyClass.h"
#include "platform/ads/ShowResult.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace dravel::shop {

class ResetUI : public data::MyClass {
  public:
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr float kConfirmSeconds = 2.0f;
    static constexpr float kConfirmStep = 0.01f;
    static constexpr double kCountdownDelay = 3.0;

    platform::ObjectRef _StartReset;                                 // "StartReset"
    platform::ComponentRef<platform::Label> _CountLabel;             // "StartReset/Count"
    platform::ObjectRef _WarningUI;                                  // "WarningUI"
    platform::ComponentRef<platform::Label> _WarningLabel;           // "WarningUI/UI/Value"
    platform::ComponentRef<platform::ProgressBar> _WarningProgress;  // "WarningUI/UI/Progress"
    std::string InterstitialAdId;

    void Awake() override;
    void Start() override;

    void TouchDone();
    void ResetCancel();
    void TouchCancel();
    void ShowBanner();
    void ShowRewardedAd();
    void HandleShowResult(platform::ads::ShowResult result);

    // Steps of the last confirmation bar run.
    int ConfirmSteps() const { return _ConfirmSteps; }

  private:
    platform::Routine Confirm();
    platform::Routine CountDown();
    void ShowCount(int count);
    void LoadResetScene();

    int _ConfirmSteps = 0;
    // The scene is changing: the screen's buttons do nothing more.
    bool _Leaving = false;
};

}  // namespace dravel::shop
