// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/AutoAngle.h"

#include "platform/scene/Transform.h"

namespace dravel::field {

void AutoAngle::OnEnable() { transform().SetEulerAngles(_SetAngle); }

void AutoAngle::LateUpdate() { transform().SetEulerAngles(_SetAngle); }

}  // namespace dravel::field
