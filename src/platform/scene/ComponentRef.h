// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A handle to a component: the object's handle plus the component's slot and
// its generation on that object. It reads as empty once the component or its
// object is destroyed, so "if the target exists" is a check of Get().

#include <cstdint>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::platform {

template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(T* component) { Set(component); }  // NOLINT: implicit by design
    ComponentRef& operator=(T* component) {
        Set(component);
        return *this;
    }

    T* Get() const {
        if (!object_) return nullptr;
        GameObject* go = World::Current().Find(object_);
        if (go == nullptr) return nullptr;
        Component* c = go->ComponentAt(slot_, generation_);
        return static_cast<T*>(c);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ComponentRef(); }
    bool Is(const T* other) const { return other != nullptr && Get() == other; }

  private:
    void Set(T* component) {
        if (component == nullptr) {
            object_ = {};
            return;
        }
        object_ = component->ObjectHandle();
        slot_ = component->gameObject().SlotOf(*component);
        generation_ = component->gameObject().SlotGeneration(slot_);
    }

    ObjectId object_{};
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to an object, checked the same way.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(GameObject* go) : id_(go ? go->Id() : ObjectId{}) {}  // NOLINT: implicit by design
    GameObject* Get() const { return id_ ? World::Current().Find(id_) : nullptr; }
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    // The object exists and is active in the hierarchy (read without the object).
    bool ActiveInHierarchy() const { return World::Current().IsActiveInHierarchy(id_); }
    void Reset() { id_ = {}; }
    // Activates or deactivates the object while it exists.
    void SetActive(bool active) const {
        if (GameObject* go = Get()) go->SetActive(active);
    }

  private:
    ObjectId id_{};
};

}  // namespace dravel::platform
