// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A named node of the scene graph: tag, layer, active flag, parent and ordered
// children, a transform and components. Objects live in the World and are
// referred to across frames by ObjectId, never by a kept pointer.

#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectArena.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/Transform.h"

namespace dravel::platform {

class World;

// Told of the changes to an object that someone keeps results of: its world
// values going stale (a local change of it or of one above it, or a new
// parent; told once until they are read again), a new layer, a change of its
// lineage (see LineageVersion), and its end.
class ObjectWatch {
  public:
    enum Change : uint8_t { kMoved = 1, kLayer = 2, kLineage = 4, kGone = 8 };
    virtual void Changed(Change change) = 0;

  protected:
    ~ObjectWatch() = default;
};

class GameObject : public InObjectArena {
  public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId Id() const { return id_; }
    World& GetWorld() const { return world_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Every object starts untagged; the world indexes only the other tags.
    static constexpr std::string_view kUntagged = "Untagged";
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        Tell(ObjectWatch::kLayer);
    }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Marked for destruction at the end of this frame.
    bool IsDestroying() const { return destroying_; }

    GameObject* Parent() const;
    // Moves under `parent` (nullptr = scene root). With `keepWorld` the world
    // position, rotation and scale stay; otherwise the local values stay.
    void SetParent(GameObject* parent, bool keepWorld = true);
    const std::vector<ObjectId>& ChildIds() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const;
    std::vector<GameObject*> Children() const;
    // Child by path of names, "Body/Char"; inactive children are found too.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;
    // The world's lineage version at the latest new parent or change of
    // components of this object or one above it: a search up the hierarchy
    // from here finds the same while it stands still.
    uint64_t LineageVersion() const;
    // Full path from the scene root, "UI Root/MainUI/AlertUI(Clone)".
    std::string Path() const;

    // At most one watch an object; nullptr ends it.
    void SetWatch(ObjectWatch* watch) { watch_ = watch; }
    ObjectWatch* Watch() const { return watch_; }

    void DontDestroyOnLoad();
    bool SurvivesSceneChange() const { return persistent_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->phases_ = Component::PhasesOf<T>();
        component->contacts_ = Component::ContactsOf<T>();
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& slot : slots_) {
            if (slot.component && !slot.removing) {
                if (auto* c = dynamic_cast<T*>(slot.component.get())) return c;
            }
        }
        return nullptr;
    }
    // The component of the child at `path`; nullptr when either is missing.
    template <class T>
    T* FindComponent(std::string_view path) const {
        const GameObject* child = Find(path);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* c = GetComponent<T>()) return c;
        }
        for (GameObject* child : Children()) {
            if (T* c = child->GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go != nullptr; go = go->Parent()) {
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // Removes a component at the end of the frame (OnDisable/OnDestroy run then).
    void RemoveComponent(Component& component);

    // Slot access for component handles.
    Component* ComponentAt(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.component.get() : nullptr;
    }
    uint32_t SlotOf(const Component& component) const { return component.slot_; }
    uint32_t SlotGeneration(uint32_t slot) const { return slots_[slot].generation; }
    std::vector<Component*> Components() const;
    // Calls `fn` on each component that is not being removed, in slot order.
    template <class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& slot : slots_) {
            if (slot.component && !slot.removing) fn(*slot.component);
        }
    }

  private:
    friend class World;
    friend class Transform;

    struct Slot {
        std::unique_ptr<Component> component;
        uint32_t generation = 1;
        bool removing = false;
    };

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& slot : slots_) {
            if (auto* c = dynamic_cast<T*>(slot.component.get()); c && !slot.removing) {
                found.push_back(c);
            }
        }
        for (GameObject* child : Children()) child->CollectInChildren<T>(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void UpdateHierarchyActive(bool parentActive);
    void Tell(ObjectWatch::Change change) {
        if (watch_ != nullptr) watch_->Changed(change);
    }

    // What every frame reads comes first and the names last, so that the
    // per-frame reads of an object touch few cache lines.
    World& world_;
    ObjectId id_;
    ObjectId parent_{};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    int layer_ = 0;
    ObjectWatch* watch_ = nullptr;
    // Most objects have at most this many components.
    static constexpr size_t kInlineSlots = 4;
    // The first ones inside the object: a handle finds its component without
    // reading memory of the list's own.
    boost::container::small_vector<Slot, kInlineSlots> slots_;
    std::vector<ObjectId> children_;
    uint64_t lineage_ = 0;  // the world's lineage version at this object's latest change
    uint32_t tagPlace_ = 0;  // the place in the world's index of its tag
    Transform transform_;
    std::string name_;
    std::string tag_{kUntagged};
};

}  // namespace dravel::platform
