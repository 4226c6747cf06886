// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The stage title card that opens once the field is ready: the stage's name
// and whether it is played as a normal or as a paid (instance) stage.

#include "data/MyClass.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

class StageInfoUI : public data::MyClass {
  public:
    platform::ObjectRef _NormalObj;                       // "UI/Normal"
    platform::ObjectRef _InstanceObj;                     // "UI/Instance"
    platform::ComponentRef<platform::Label> _TitleLabel;  // "UI/Title"

    void Awake() override;
    void Start() override;
};

}  // namespace dravel::shop
