// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The cover over the field while it loads. The controller makes it when the
// field is created and calls Done once the scene is ready; the cover then
// fades out in steps of 0.1 every 0.05 s and removes itself. A notice line
// under the wait line tells the player what the field is still waiting for.

#include <string>

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Panel.h"

namespace dravel::field {

class StageLoadingUI : public data::MyClass {
  public:
    platform::ComponentRef<platform::Panel> _UIPanel;

    void Awake() override;
    void Done();
    // Shows `text` on the notice line ("Notice"), under the wait line.
    void ShowNotice(const std::string& text);

  private:
    platform::Routine SetDone();
};

}  // namespace dravel::field
