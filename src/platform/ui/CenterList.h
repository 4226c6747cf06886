// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A horizontal list that keeps one child in the middle (stage pickers): the
// active children sit in a row `Spacing` apart, a drag on the list or on any
// of its children slides the row, and once let go the row glides until the
// nearest child is centred; each time another child comes to rest in the
// middle the handler is called with it. Lives under "UI Root".

#include <functional>
#include <optional>

#include "platform/ui/Widget.h"

namespace dravel::platform {

class CenterList : public Widget {
  public:
    using Handler = std::function<void(GameObject&)>;

    CenterList() { SetRaycastTarget(true); }

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetOnCenter(Handler handler) { onCenter_ = std::move(handler); }
    // Glides to the child at `index` among the active children.
    void CenterOn(size_t index);
    // The child at rest in the middle, if any.
    GameObject* Centered() const;

    void OnDrag(const PointerEventData& data) override;
    void LateUpdate() override;

  private:
    size_t Layout();
    GameObject* ActiveChild(size_t index) const;
    bool Held() const;

    float spacing_ = 200.0f;
    float offset_ = 0.0f;
    std::optional<float> goal_;
    std::optional<int> dragTouch_;
    std::optional<size_t> centered_;
    Handler onCenter_;
};

}  // namespace dravel::platform
