// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One offer row: the app's title, icon and reward, a button that opens its
// store page and one that claims the reward once the app is installed. The
// row waits for the installed-app answer about its own package only, so one
// install pays one reward.

#include <cstdint>
#include <string>

#include "online/CPIList.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/system/PackageCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/UrlImage.h"

namespace dravel::online {

class CPI_Slot : public platform::Component {
  public:
    // Crystals this offer gives; set in the row template.
    std::int32_t _RewardValue = 0;
    platform::ComponentRef<platform::Label> _TitleLabel;     // "Title"
    platform::ComponentRef<platform::Label> _RewardLabel;    // "Reward"
    platform::ComponentRef<platform::UrlImage> DownloadTex;  // "Icon/TEX"
    std::string DownloadURL;
    CPIData myCPIData;

    void Awake() override;
    void OnDestroy() override;

    void SetCPIData(const CPIData& data);
    // The download button.
    void DownLoadGame();
    // The claim button.
    void CheckApp();
    void OnPackageCheckResult(const platform::PackageCheckResult& result);

  private:
    void Unsubscribe();

    int _Subscription = 0;
};

}  // namespace dravel::online
