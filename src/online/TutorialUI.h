// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The tutorial screen; its pages are part of its template.

#include "platform/scene/Component.h"

namespace dravel::online {

class TutorialUI : public platform::Component {
  public:
    // The close button.
    void DestroyUI();
};

}  // namespace dravel::online
