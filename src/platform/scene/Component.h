// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Base of every behaviour attached to a scene object. The world calls the
// lifecycle in this order: Awake (once, when the object is first active),
// OnEnable, Start (once, before the first FixedUpdate/Update), then every frame
// FixedUpdate / Update / LateUpdate while active; OnDisable when the object
// leaves the active hierarchy; OnDestroy at the end-of-frame flush. Timed
// routines belong to the component that starts them and end when its object
// is deactivated or destroyed.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ObjectArena.h"
#include "platform/scene/ObjectId.h"

namespace dravel::platform {

class Engine;
class GameObject;
class Transform;
class Collider;
class Routine;
struct RoutineState;

struct PointerEventData {
    int touchId = 0;
    float x = 0.0f;  // screen pixels
    float y = 0.0f;
};

class Component : public InObjectArena {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    ObjectId ObjectHandle() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine under `name`; it runs at once up to its first wait.
    void StartRoutine(std::string name, Routine routine);
    // Stops every routine of this component with that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Leaves this component out of the per-frame walks until one of `objects`
    // moves (its world values go stale, by a change of its own or of one
    // above it) or Rouse is called; a doze outlasts deactivation.
    void DozeUntilMoved(std::initializer_list<GameObject*> objects);
    void Rouse();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnClick(const PointerEventData&) {}
    virtual void OnPress(bool /*pressed*/, const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    // The event system's selection moves away from this object.
    virtual void OnDeselect() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // The per-frame calls a class defines. The world walks a phase's list of
    // components only over those that define that phase or a Start still to run.
    enum Phase : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
    template <class T>
    static constexpr uint8_t PhasesOf() {
        return Defines(&T::Start, kStart) | Defines(&T::FixedUpdate, kFixedUpdate) |
               Defines(&T::Update, kUpdate) | Defines(&T::LateUpdate, kLateUpdate);
    }
    // The contact handlers a class defines; a contact is told only to the
    // components that define its handler.
    enum Contact : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4 };
    template <class T>
    static constexpr uint8_t ContactsOf() {
        return Defines(&T::OnTriggerEnter, kTriggerEnter) |
               Defines(&T::OnTriggerStay, kTriggerStay) | Defines(&T::OnTriggerExit, kTriggerExit);
    }
    bool Handles(Contact contact) const { return (contacts_ & contact) != 0; }

    // The world's lists of components: all of them, then one a phase.
    enum List : uint8_t { kAllList, kFixedUpdateList, kUpdateList, kLateUpdateList, kListCount };

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    static constexpr uint32_t kUnlisted = UINT32_MAX;

    // A member named in T but declared in no class below Component is Component's own.
    template <class Signature>
    static constexpr uint8_t Defines(Signature Component::*, uint8_t) {
        return 0;
    }
    template <class Member>
    static constexpr uint8_t Defines(Member, uint8_t bit) {
        return bit;
    }

    void EraseRoutine(RoutineState* state);
    // Holds or frees the routines while the object is inactive.
    void HoldRoutines(bool held);

    GameObject* owner_ = nullptr;
    uint32_t slot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    uint8_t phases_ = kStart | kFixedUpdate | kUpdate | kLateUpdate;
    uint8_t contacts_ = kTriggerEnter | kTriggerStay | kTriggerExit;
    bool dozing_ = false;
    // The place in each of the world's lists.
    std::array<uint32_t, kListCount> listed_{kUnlisted, kUnlisted, kUnlisted, kUnlisted};
    std::vector<std::unique_ptr<RoutineState>> routines_;
};

}  // namespace dravel::platform
