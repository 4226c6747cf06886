// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The exchange hub: a row of tabs (Crystal, BTC, ETH, ETC, XRP) over the
// chosen tab's panel, a marker on the chosen tab and the player's money. The
// chosen tab is remembered while the game runs. Closing the hub advances the
// review counter, which opens the review prompt at the eleventh close, and
// saves the profile.

#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::market {

class ExchangeUI : public data::MyClass {
  public:
    static constexpr const char* kCrystalTab = "Crystal";
    // The shown tab of every hub: "Crystal" or a coin's name; empty at launch.
    static inline std::string _InfoType;

    platform::ObjectRef _InfoUI;                                 // "UI/Info"
    platform::ObjectRef _TitleList;                              // "UI/Title/TitlePanel/Title"
    platform::ObjectRef _VObj;                                   // "UI/Title/TitlePanel/V"
    platform::ComponentRef<platform::Label> _CurrentMoneyLabel;  // "UI/Money"

    // The hub open under the main UI, if any.
    static ExchangeUI* Find();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TouchTitleBtn(const platform::GameObject& sender);
    // Rebuilds the shown panel (after a trade).
    void ReloadInfo();

  private:
    void ShowUI();
    void ClearInfo();
    void MarkTab(const std::string& name);
};

}  // namespace dravel::market
