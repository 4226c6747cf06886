// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Calls its handler when the event system delivers a click to its object
// (press and release on the same widget). The object needs a Widget with
// RaycastTarget on to be hit.

#include <functional>

#include "platform/scene/Component.h"

namespace dravel::platform {

class Button : public Component {
  public:
    using Handler = std::function<void()>;

    void SetOnClick(Handler handler) { onClick_ = std::move(handler); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    void OnClick(const PointerEventData&) override {
        if (interactable_ && onClick_) onClick_();
    }

  private:
    Handler onClick_;
    bool interactable_ = true;
};

}  // namespace dravel::platform
