// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A horizontal list that keeps one child in the middle (stage pickers): the
// active children sit in a row `Spacing` apart, a drag on the list or on any
// of its children slides the row, and once let go the row glides until the
// nearest child is centred, or, after a quick flick, at least the next child
// in the flick's direction; each time another child comes to rest in the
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
    // The child at rest in the middle, if any, and its place among the active children.
    GameObject* Centered() const;
    std::optional<size_t> CenteredIndex() const { return centered_; }

    void OnDrag(const PointerEventData& data) override;
    void LateUpdate() override;

  private:
    size_t Layout();
    GameObject* ActiveChild(size_t index) const;
    bool Held() const;
    // Where a row let go comes to rest.
    float RestingGoal(size_t count) const;

    float spacing_ = 200.0f;
    float offset_ = 0.0f;
    std::optional<float> goal_;
    std::optional<int> dragTouch_;
    // Speed of the row in UI units a second over the last drag frame.
    float dragSpeed_ = 0.0f;
    uint64_t dragFrame_ = 0;
    // The child in the middle when the drag began.
    float dragStart_ = 0.0f;
    std::optional<size_t> centered_;
    Handler onCenter_;
};

}  // namespace dravel::platform
