// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A button handler that opens a screen: it makes the template it is given
// under the field's main UI. Which button opens which template is layout data.

#include <string_view>

#include "platform/scene/Component.h"

namespace dravel::ui {

class MakePrefabToMainUI : public platform::Component {
  public:
    // The template path of the screen, "UI/ShopUI".
    void MakePrefab(std::string_view sender);
};

}  // namespace dravel::ui
