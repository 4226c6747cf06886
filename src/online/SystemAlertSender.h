// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Posts the player's latest event as the system alert of the player's
// country. The post runs on a routine runner of its own that survives scene
// changes, so it completes even when the screen that sent it closes.

#include <string>
#include <string_view>

#include "data/MySystemAlertData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace dravel::online {

class SystemAlertSender : public platform::Component {
  public:
    static constexpr std::string_view kRunnerName = "SystemAlertSender";

    // A new alert about the player: a random ID, the profile's nickname and
    // the finished text.
    static data::MySystemAlertData Compose(std::string text);
    // Runs SetSA on the runner (made on first use). MyUtil::SetSystemAlert
    // forwards here.
    static void SetSystemAlert(const data::MySystemAlertData& data);
    // Writes the alert file and logs "SystemAlert_OK" or "SystemAlert_Err".
    platform::Routine SetSA(data::MySystemAlertData data);

  private:
    static SystemAlertSender& Runner();
};

}  // namespace dravel::online
