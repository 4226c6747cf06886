// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The stage list that a normal or an instance portal opens: one button per
// coin field. The normal list marks the stage being played; the instance list
// shows the crystals a paid stage costs. Choosing a stage (paying for a paid
// one) reloads the field on it through the stepping-stone scene; cancelling
// puts the player's character back on the field.

#include <cstdint>

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::shop {

class StageListUI : public data::MyClass {
  public:
    // Crystals a paid stage costs (the configuration row).
    std::int32_t _InstanceStageCost = 0;
    data::PotalType _Type = data::PotalType::NormalStage;
    platform::ObjectRef _NormalUI;                          // "UI/Normal"
    platform::ObjectRef _InstanceUI;                        // "UI/Instance"
    platform::ComponentRef<platform::Label> _CostLabel;     // "UI/Instance/Cost"
    platform::ComponentRef<platform::Label> _CrystalLabel;  // "UI/Crystal"
    platform::ObjectRef _HereObj;                           // "UI/Normal/Here"
    // "UI/Normal/List": one entry per stage, named after its coin.
    platform::ObjectRef _NormalStageList;

    // Finds the elements and reads the cost, so that a type set right after
    // the screen is made shows the right cost.
    void Awake() override;
    void Start() override;

    void SetPotalType(data::PotalType type);
    // Enters the stage named by the pressed button.
    void GotoStage(const platform::GameObject& sender);
    void TouchCancel();

  private:
    void ShowHere();

    // A stage was chosen and the field is reloading: later presses do nothing.
    bool _Leaving = false;
};

}  // namespace dravel::shop
