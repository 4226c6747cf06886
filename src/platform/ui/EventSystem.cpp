// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/UiCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widget.h"

namespace dravel::platform {
namespace {

// Turns pointer events into component callbacks: a press finds the widget under the pointer and
// remembers its object for that touch, moves go to that object and its parents, and a release ends
// the press and may add a click. Touches are keyed by id and last from press to release or scene
// load, so a move or release without a tracked press is ignored. Hit tests within a frame share
// one list of placed widgets.
EventSystem* gCurrent = nullptr;

template <class Fn>
void Deliver(GameObject& object, Fn&& call) {
    for (Component* c : object.Components()) {
        // The state is tested right before each call, so a component disabled by an earlier one in
        // the same round is passed over.
        if (c->IsActiveAndEnabled()) call(*c);
    }
}

PointerEventData DataOf(const PointerEvent& event) { return {event.touchId, event.x, event.y}; }

}  // namespace

// The system that was current is remembered and restored on destruction, so nested systems behave
// like a stack.
EventSystem::EventSystem() : previous_(gCurrent) { gCurrent = this; }

EventSystem::~EventSystem() {
    // Systems end in reverse order of creation.
    gCurrent = previous_;
}

EventSystem* EventSystem::Current() { return gCurrent; }

void EventSystem::OnSceneLoaded(Engine& /*engine*/) {
    roots_.Invalidate();
    // A finger held across a scene load has no entry any more: its moves and release do nothing
    // until it presses again. The selection is likewise dropped without OnDeselect.
    touches_.clear();
    selected_.Reset();
}

void EventSystem::OnInput(Engine& engine) {
    for (const PointerEvent& event : engine.GetInput().PointerEvents()) {
        switch (event.type) {
            case PointerEvent::Type::Down:
                Press(engine, event);
                break;
            case PointerEvent::Type::Move:
                Move(event);
                break;
            case PointerEvent::Type::Up:
                Release(engine, event);
                break;
        }
    }
}

const PlacedWidget* EventSystem::Hit(Engine& engine, glm::vec2 screen) {
    const uint64_t frame = engine.GetClock().FrameCount();
    const Input& input = engine.GetInput();
    const glm::vec2 size{input.ScreenWidth(), input.ScreenHeight()};
    if (collectedFrame_ != frame) {
        // Widgets are placed once per frame, and only when something is pressed.
        collectedFrame_ = frame;
        roots_.Refresh(engine.GetWorld(), frame);
        const Camera* camera = roots_.MainCamera();
        // Without a main camera a default view of the screen's size stands in, so collecting still
        // has a field to work with.
        const CameraView field = camera != nullptr
                                     ? camera->View()
                                     : CameraView({}, Camera::kDefaultPixelsPerUnit, size);
        widgets_.Collect(roots_.WorldUi(), roots_.UiRoot(), field, UiCamera(size), size.y);
    }
    // The y axis is flipped for the widget list: on a screen 600 high, y 100 becomes 500.
    return widgets_.HitTest({screen.x, size.y - screen.y});
}

GameObject* EventSystem::HitTest(Engine& engine, glm::vec2 screen) {
    // No real frame count reaches this value, so Hit must collect the widgets again and the answer
    // reflects their placement now, not at the frame's first press.
    collectedFrame_ = UINT64_MAX;
    const PlacedWidget* hit = Hit(engine, screen);
    return hit != nullptr ? &hit->widget->gameObject() : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* before = selected_.Get();
    if (before == object) return;
    // OnDeselect goes out while selected_ still holds the old object.
    if (before != nullptr) Deliver(*before, [](Component& c) { c.OnDeselect(); });
    selected_ = object;
}

EventSystem::Touch* EventSystem::FindTouch(int id) {
    const auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it != touches_.end() ? &*it : nullptr;
}

std::optional<glm::vec2> EventSystem::TouchPosition(int touchId) const {
    for (const Touch& t : touches_) {
        if (t.id == touchId) return t.position;
    }
    return std::nullopt;
}

void EventSystem::Press(Engine& engine, const PointerEvent& event) {
    const glm::vec2 screen{event.x, event.y};
    const PlacedWidget* hit = Hit(engine, screen);
    GameObject* target = hit != nullptr ? &hit->widget->gameObject() : nullptr;
    // A repeated press of a tracked id reuses its entry, which keeps ids unique in touches_.
    if (Touch* old = FindTouch(event.touchId)) {
        old->pressed.Reset();
        old->position = screen;
    } else {
        touches_.push_back({event.touchId, {}, screen});
    }
    // This comes before the null test so that a press on empty space clears the selection. The old
    // object hears OnDeselect before the new one hears OnPress.
    SetSelected(target);
    if (target == nullptr) return;
    lastHit_ = UiCamera::From(engine.GetInput()).ScreenToWorldPoint({screen, 0.0f});
    FindTouch(event.touchId)->pressed = target;
    const PointerEventData data = DataOf(event);
    Deliver(*target, [&](Component& c) { c.OnPress(true, data); });
}

void EventSystem::Move(const PointerEvent& event) {
    Touch* touch = FindTouch(event.touchId);
    if (touch == nullptr) return;
    const glm::vec2 screen{event.x, event.y};
    // The delta is the step since the touch's last event, not since the press: down at x 100, then
    // moves to 110 and 125, give 10 and 15.
    dragDelta_ = screen - touch->position;
    touch->position = screen;
    const PointerEventData data = DataOf(event);
    // Drags climb through the parents, which lets a CenterList slide when the press began on one
    // of its children. Presses and clicks go to the hit object alone.
    for (GameObject* go = touch->pressed.Get(); go != nullptr; go = go->Parent()) {
        Deliver(*go, [&](Component& c) { c.OnDrag(data); });
    }
    // The delta holds only during delivery, so OnDrag handlers must read it there.
    dragDelta_ = {0.0f, 0.0f};
}

void EventSystem::Release(Engine& engine, const PointerEvent& event) {
    Touch* touch = FindTouch(event.touchId);
    if (touch == nullptr) return;
    // The target is read before the erase invalidates the entry. The erase precedes the callbacks,
    // so during them TouchPosition no longer finds this touch.
    GameObject* pressed = touch->pressed.Get();
    std::erase_if(touches_, [&](const Touch& t) { return t.id == event.touchId; });
    if (pressed == nullptr) return;
    const PointerEventData data = DataOf(event);
    Deliver(*pressed, [&](Component& c) { c.OnPress(false, data); });
    const PlacedWidget* over = Hit(engine, {event.x, event.y});
    // A click needs the pointer over the object first pressed, so sliding off and back still
    // counts. The active test matters because OnPress may just have hidden the object while the
    // frame's widget list still contains it.
    if (over != nullptr && &over->widget->gameObject() == pressed && pressed->ActiveInHierarchy()) {
        Deliver(*pressed, [&](Component& c) { c.OnClick(data); });
    }
}

}  // namespace dravel::platform
