// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/CenterList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"
#include "platform/ui/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/render/UiCamera.h"

namespace dravel::platform {
namespace {

// Keeps one offset for the whole row and derives the children's positions from it: child i sits at
// spacing * i - offset, so it is centred when the offset equals spacing * i. A drag moves the
// offset and clears the goal and the centred index. Once the touch has ended, LateUpdate picks a
// goal if none is set, eases towards it and reports the child on arrival.
constexpr float kGlidePerSecond = 12.0f;
// Easing only approaches its goal, so within this distance the row snaps onto it.
constexpr float kRestDistance = 0.5f;
// A row let go faster than this moves on to the next child.
constexpr float kFlickSpeed = 500.0f;

}  // namespace

GameObject* CenterList::ActiveChild(size_t index) const {
    size_t seen = 0;
    const World& world = gameObject().GetWorld();
    for (const ObjectId id : gameObject().ChildIds()) {
        GameObject* child = world.Find(id);
        // Layout skips children by the same test; the two must agree, or an index would name a
        // different child from the one placed there.
        if (child == nullptr || !child->ActiveSelf() || child->IsDestroying()) continue;
        if (seen++ == index) return child;
    }
    return nullptr;
}

size_t CenterList::Layout() {
    size_t index = 0;
    const World& world = gameObject().GetWorld();
    for (const ObjectId id : gameObject().ChildIds()) {
        GameObject* child = world.Find(id);
        if (child == nullptr || !child->ActiveSelf() || child->IsDestroying()) continue;
        Transform& t = child->GetTransform();
        const glm::vec3 p = t.LocalPosition();
        t.SetLocalPosition({spacing_ * static_cast<float>(index) - offset_, p.y, p.z});
        ++index;
    }
    return index;
}

void CenterList::CenterOn(size_t index) {
    goal_ = spacing_ * static_cast<float>(index);
    // Clearing this makes the handler run on arrival even if the same child was centred before.
    centered_.reset();
}

GameObject* CenterList::Centered() const { return centered_ ? ActiveChild(*centered_) : nullptr; }

bool CenterList::Held() const {
    const EventSystem* events = EventSystem::Current();
    // The event system tracks a touch until its release, so a finger resting without moving still
    // counts as holding the row.
    return dragTouch_ && events != nullptr && events->TouchPosition(*dragTouch_).has_value();
}

void CenterList::OnDrag(const PointerEventData& data) {
    const EventSystem* events = EventSystem::Current();
    if (events == nullptr) return;
    const float units = events->DragDelta().x / UiCamera::From(engine().GetInput()).PixelsPerUnit();
    // dragTouch_ is empty only at the first move of a drag, so the start is recorded once: offset
    // 410 at spacing 200 gives child 2. The lower bound avoids division by zero.
    if (!dragTouch_) dragStart_ = std::round(offset_ / std::max(spacing_, 1e-3f));
    offset_ -= units;
    const double dt = engine().GetClock().UnscaledDeltaTime();
    // Moving the finger left raises the offset, so a positive speed means towards higher indices.
    dragSpeed_ = dt > 0.0 ? static_cast<float>(-units / dt) : 0.0f;
    dragFrame_ = engine().GetClock().FrameCount();
    dragTouch_ = data.touchId;
    goal_.reset();
    centered_.reset();
}

float CenterList::RestingGoal(size_t count) const {
    float index = std::round(offset_ / std::max(spacing_, 1e-3f));
    // A flick moves at least one child from where the drag began: started at child 2 with offset
    // 430 and spacing 200, rounding gives 2, but a speed of 800 raises it to 3, so the goal is
    // 600.
    if (dragSpeed_ > kFlickSpeed) index = std::max(index, dragStart_ + 1.0f);
    if (dragSpeed_ < -kFlickSpeed) index = std::min(index, dragStart_ - 1.0f);
    // Needs count to be at least 1; LateUpdate returns before this call when the row is empty.
    return spacing_ * std::clamp(index, 0.0f, static_cast<float>(count - 1));
}

void CenterList::LateUpdate() {
    const size_t count = Layout();
    // A finger held still, or let go a while after its last move, is no flick.
    const uint64_t frame = engine().GetClock().FrameCount();
    const bool held = Held();
    // While held, a frame without a drag clears the speed at once. After release one frame of
    // grace remains, so a finger lifted in the frame after its last move still flicks.
    if (frame > dragFrame_ + (held ? 0 : 1)) dragSpeed_ = 0.0f;
    if (count == 0 || held) return;
    dragTouch_.reset();
    // A goal set by CenterOn is kept; otherwise the choice is made once and holds until the next
    // drag or CenterOn.
    if (!goal_) goal_ = RestingGoal(count);
    dragSpeed_ = 0.0f;
    const float dt = engine().GetClock().UnscaledDeltaTime();
    // The exponential makes the glide independent of frame rate: a 1/60 s frame covers about 18%
    // of the remaining distance, and two of them cover as much as one 1/30 s frame.
    offset_ += (*goal_ - offset_) * (1.0f - std::exp(-kGlidePerSecond * dt));
    if (std::abs(*goal_ - offset_) > kRestDistance) return;
    offset_ = *goal_;
    // The first pass used the offset from before the snap, so the row is placed again before the
    // handler sees it.
    Layout();
    const auto index = static_cast<size_t>(std::lround(offset_ / std::max(spacing_, 1e-3f)));
    // A row at rest gets here every frame; this keeps the handler from being called again.
    if (centered_ == index) return;
    centered_ = index;
    if (GameObject* child = ActiveChild(index); child != nullptr && onCenter_) onCenter_(*child);
}

}  // namespace dravel::platform
