// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One system alert display on the field screen: it fetches the latest alert
// of the player's country once and shows it, unless it is the player's own
// or the one this device showed last. The display's template removes it.

#include <cstdint>

#include "data/MySystemAlertData.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"
#include "platform/scene/Routine.h"

namespace dravel::online {

class SystemAlertUI : public platform::Component {
  public:
    // The ID of the last alert shown on this device for the whole run; 0 at start.
    static inline std::int32_t _ID = 0;

    platform::ObjectRef _UI;                             // "UI", hidden until shown
    platform::ComponentRef<platform::Label> _NickLabel;  // "UI/Nick"
    platform::ComponentRef<platform::Label> _TextLabel;  // "UI/Text"

    void Awake() override;
    void Start() override;

    platform::Routine GetText();
    // Replaces the text by a crystal reward line; the nick and ID stay.
    void ChangeSystemAlert(data::MySystemAlertData& data);

  private:
    void Show(const data::MySystemAlertData& data);
};

}  // namespace dravel::online
