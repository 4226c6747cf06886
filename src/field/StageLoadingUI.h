// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The cover over the field while it loads. The controller makes it when the
// field is created and calls Done once the scene is ready; the cover then
// fades out in steps of 0.1 every 0.05 s and removes itself.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Panel.h"
#include "platform/scene/Routine.h"

namespace dravel::field {

class StageLoadingUI : public data::MyClass {
  public:
    platform::ComponentRef<platform::Panel> _UIPanel;

    void Awake() override;
    void Done();

  private:
    platform::Routine SetDone();
};

}  // namespace dravel::field
