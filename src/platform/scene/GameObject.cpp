// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace dravel::platform {

// Keeps the scene tree consistent: a parent link changes together with the child list or the
// world's root list, and the active state is passed down the tree. Relations are stored as ids and
// looked up in the world at each use, so an id that finds no object reads as null or is skipped.
// SetParent and SetActive finish in UpdateHierarchyActive, which wakes, enables or disables
// components and then goes on to the children. Component callbacks can run in the middle of that,
// so its loops must bear changes to the lists they walk.
GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(world), id_(id), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    Tell(ObjectWatch::kGone);
    // Components go first, while the object is still whole.
    for (auto& slot : slots_) slot.component.reset();
}

void GameObject::SetTag(std::string tag) {
    // Retag runs while tag_ still holds the old tag, so both the old and the new one are at hand.
    world_.Retag(*this, tag);
    tag_ = std::move(tag);
}

GameObject* GameObject::Parent() const { return parent_ ? world_.Find(parent_) : nullptr; }

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? world_.Find(children_[index]) : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (ObjectId id : children_) {
        if (GameObject* c = world_.Find(id)) out.push_back(c);
    }
    return out;
}

// Takes one name of the path a turn and follows the first child so named: for "Body/Char", Body
// and then Char below it. Later siblings of the same name are not tried. An empty path gives
// nullptr, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (ObjectId id : node->children_) {
            GameObject* c = world_.Find(id);
            if (c != nullptr && c->name_ == head) {
                next = c;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

uint64_t GameObject::LineageVersion() const {
    uint64_t latest = 0;
    for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
        latest = std::max(latest, o->lineage_);
    }
    return latest;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = Parent(); p != nullptr; p = p->Parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::string GameObject::Path() const {
    const GameObject* parent = Parent();
    return parent ? parent->Path() + "/" + name_ : name_;
}

void GameObject::DontDestroyOnLoad() {
    // Only roots survive a scene change, as engines do.
    if (parent_) SetParent(nullptr);
    persistent_ = true;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // Refuses a move under itself or a descendant, which would close a loop and leave the upward
    // walks without an end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) return;
    // World values are read while the old parent still applies; after the relinking they would
    // come out relative to the new one.
    const glm::vec3 pos = transform_.Position();
    const glm::quat rot = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    if (GameObject* old = Parent()) {
        std::erase(old->children_, id_);
    } else {
        std::erase(world_.roots_, id_);
    }
    parent_ = parent ? parent->id_ : ObjectId{};
    if (parent != nullptr) {
        parent->children_.push_back(id_);
    } else {
        world_.roots_.push_back(id_);
    }
    world_.ChangeLineage(*this);
    transform_.MarkStale();
    if (keepWorld) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) {
            // A zero parent scale would divide by zero, so that axis counts as 1. Otherwise world
            // scale 2 under a parent of scale 4 becomes local scale 0.5.
            if (parentScale[i] == 0.0f) parentScale[i] = 1.0f;
        }
        transform_.SetLocalScale(scale / parentScale);
    }
    // Done once the links are final, since it can run callbacks that look at the hierarchy.
    UpdateHierarchyActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const GameObject* parent = Parent();
    UpdateHierarchyActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::UpdateHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through this value, so an unchanged value ends the walk
    // for the whole subtree.
    if (now == activeInHierarchy_) return;
    world_.SetActiveInHierarchy(*this, now);
    world_.RefreshRuns(*this);
    // Walked by index with the size read each turn, because a callback may attach a component and
    // move the slots in memory.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Component* c = slots_[i].component.get();
        if (c == nullptr) continue;
        if (slots_[i].removing) {
            // Read afresh: a callback before this one may have changed it again.
            c->HoldRoutines(!activeInHierarchy_);
            continue;
        }
        if (now) {
            // While buildDepth_ is above zero, components that have not awoken are passed over
            // here.
            if (world_.buildDepth_ > 0 && !c->awoken_) continue;
            world_.Wake(*c);
            if (c->enabled_) world_.Enable(*c);
        } else {
            world_.Disable(*c);
            c->StopAllRoutines();
        }
    }
    // Walks a copy of the ids, as callbacks may reparent or destroy children; each id is looked up
    // again before use.
    for (ObjectId id : std::vector<ObjectId>(children_)) {
        if (GameObject* child = world_.Find(id)) child->UpdateHierarchyActive(now);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    uint32_t slot = static_cast<uint32_t>(slots_.size());
    // The first empty slot is reused before the list grows, so slot order need not be the order of
    // attaching.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].component) {
            slot = i;
            break;
        }
    }
    if (slot == slots_.size()) slots_.push_back({});
    component->slot_ = slot;
    slots_[slot].component = std::move(component);
    slots_[slot].removing = false;
    world_.ChangeLineage(*this);
    // Registered last, when owner, slot and lineage are set and the component can be reached
    // through its object.
    world_.Register(*slots_[slot].component);
}

void GameObject::RemoveComponent(Component& component) { world_.Destroy(component); }

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    ForEachComponent([&](Component& c) { out.push_back(&c); });
    return out;
}

}  // namespace dravel::platform
