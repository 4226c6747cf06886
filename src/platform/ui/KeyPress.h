// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Lets a key press its widget the way a finger does: the key going down
// presses at the widget's centre, going up releases there. The click, a cover
// over the widget and a screen above it therefore act as for a tap. Each key
// presses with a touch id of its own, above any finger's.

#include "platform/input/Input.h"
#include "platform/scene/Component.h"

namespace dravel::platform {

class KeyPress : public Component {
  public:
    static constexpr int kFirstTouchId = 1000;

    explicit KeyPress(Key key) : key_(key) {}

    void Update() override;
    // A press held while the widget goes away is let go.
    void OnDisable() override;

    int TouchId() const { return kFirstTouchId + static_cast<int>(key_); }

  private:
    void Push(PointerEvent::Type type);

    Key key_;
    bool held_ = false;
};

}  // namespace dravel::platform
