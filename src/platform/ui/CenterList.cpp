// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/CenterList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/render/UiCamera.h"

namespace dravel::platform {
namespace {

constexpr float kGlidePerSecond = 12.0f;
constexpr float kRestDistance = 0.5f;

}  // namespace

GameObject* CenterList::ActiveChild(size_t index) const {
    size_t seen = 0;
    const World& world = gameObject().GetWorld();
    for (const ObjectId id : gameObject().ChildIds()) {
        GameObject* child = world.Find(id);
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
    centered_.reset();
}

GameObject* CenterList::Centered() const { return centered_ ? ActiveChild(*centered_) : nullptr; }

bool CenterList::Held() const {
    const EventSystem* events = EventSystem::Current();
    return dragTouch_ && events != nullptr && events->TouchPosition(*dragTouch_).has_value();
}

void CenterList::OnDrag(const PointerEventData& data) {
    const EventSystem* events = EventSystem::Current();
    if (events == nullptr) return;
    const float units = events->DragDelta().x / UiCamera::From(engine().GetInput()).PixelsPerUnit();
    offset_ -= units;
    dragTouch_ = data.touchId;
    goal_.reset();
    centered_.reset();
}

void CenterList::LateUpdate() {
    const size_t count = Layout();
    if (count == 0 || Held()) return;
    dragTouch_.reset();
    if (!goal_) {
        const float nearest = std::round(offset_ / std::max(spacing_, 1e-3f));
        goal_ = spacing_ * std::clamp(nearest, 0.0f, static_cast<float>(count - 1));
    }
    const float dt = engine().GetClock().UnscaledDeltaTime();
    offset_ += (*goal_ - offset_) * (1.0f - std::exp(-kGlidePerSecond * dt));
    if (std::abs(*goal_ - offset_) > kRestDistance) return;
    offset_ = *goal_;
    Layout();
    const auto index = static_cast<size_t>(std::lround(offset_ / std::max(spacing_, 1e-3f)));
    if (centered_ == index) return;
    centered_ = index;
    if (GameObject* child = ActiveChild(index); child != nullptr && onCenter_) onCenter_(*child);
}

}  // namespace dravel::platform
