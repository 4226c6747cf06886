// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Turns the frame's pointer events into widget events. A press goes to the
// top-most raycast-target widget under the pointer among active objects
// (screens above world-space widgets, in draw order): its components get
// OnPress(true) with the touch id. Moves of that touch reach them, and their
// ancestors (scroll lists), as OnDrag; the release brings OnPress(false), and
// OnClick when it ends over the same widget. Each touch id is followed on its
// own. A press also selects what it hit (text inputs take focus this way), and
// the object it took the selection from hears OnDeselect.
// Screen points are pixels, origin bottom left, y up; hit-testing works in UI
// units through the UI camera.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/SceneRoots.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/WidgetList.h"

namespace dravel::platform {

class EventSystem : public FrameHook {
  public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system that is still alive, if any.
    static EventSystem* Current();

    void OnInput(Engine& engine) override;
    void OnSceneLoaded(Engine& engine) override;

    // The object of the top-most raycast target at a screen point.
    GameObject* HitTest(Engine& engine, glm::vec2 screen);
    // Where a held touch is now, in screen pixels; empty once it is released.
    std::optional<glm::vec2> TouchPosition(int touchId) const;
    // The UI point (UI units) of the last press that hit a widget.
    glm::vec3 LastHitPoint() const { return lastHit_; }
    // Screen-pixel movement of the drag being delivered right now.
    glm::vec2 DragDelta() const { return dragDelta_; }

    GameObject* Selected() const { return selected_.Get(); }
    // Selects `object` (none with null); the object selected before hears OnDeselect first.
    void SetSelected(GameObject* object);

  private:
    struct Touch {
        int id = 0;
        ObjectRef pressed;
        glm::vec2 position{0.0f};
    };

    void Press(Engine& engine, const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Release(Engine& engine, const PointerEvent& event);
    Touch* FindTouch(int id);
    const PlacedWidget* Hit(Engine& engine, glm::vec2 screen);

    SceneRoots roots_;
    WidgetList widgets_;
    std::vector<Touch> touches_;
    ObjectRef selected_;
    glm::vec3 lastHit_{0.0f};
    glm::vec2 dragDelta_{0.0f};
    uint64_t collectedFrame_ = UINT64_MAX;
    EventSystem* previous_ = nullptr;
};

}  // namespace dravel::platform
