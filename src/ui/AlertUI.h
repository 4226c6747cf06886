// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The standard alert box: a message in a red style for refusals and errors
// (with the alert sound) or in the normal style for success. The box's
// template decides how it goes away. It never covers the text input that has
// the focus: it moves below it.

#include <string>

#include "data/MyEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::ui {

class AlertUI : public platform::Component {
  public:
    platform::ComponentRef<platform::Label> _Text;  // "Panel/UI/Text"

    void Awake() override;
    void SetAlert(data::MyAlertType alertType, std::string text);

  private:
    void KeepClearOfFocusedInput();
};

}  // namespace dravel::ui
