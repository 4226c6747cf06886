// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Owns every scene object and runs the component lifecycle. Changes are
// deferred: Destroy only marks, and the end-of-frame Flush runs OnDestroy and
// frees; components made during a frame join the update lists at the flush.
// Update lists are walked over the entries present when the walk began,
// skipping anything destroyed or marked on the way.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/RoutineScheduler.h"

namespace dravel::platform {

class Engine;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently made world that is still alive (handles resolve here).
    static World& Current();
    static bool HasCurrent();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Find(ObjectId id) const {
        if (!id || id.index >= objects_.size()) return nullptr;
        const ObjectSlot& slot = objects_[id.index];
        return slot.generation == id.generation ? slot.object.get() : nullptr;
    }
    // Whether the object exists and is active in the hierarchy, answered
    // from the table of objects without reading the object.
    bool IsActiveInHierarchy(ObjectId id) const {
        if (!id || id.index >= objects_.size()) return false;
        const ObjectSlot& slot = objects_[id.index];
        return slot.generation == id.generation && slot.activeInHierarchy;
    }
    // First object with that name, searching the hierarchy depth first from the
    // roots, inactive objects included.
    GameObject* FindByName(std::string_view name) const;
    // Object by full path from a root, "UI Root/MainUI".
    GameObject* FindPath(std::string_view path) const;
    // Active objects by tag, in the order they were tagged; an index keeps
    // these lookups independent of the number of objects.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> Roots() const;
    // The root handles in order, without copying (per-frame walks).
    const std::vector<ObjectId>& RootIds() const { return roots_; }
    size_t ObjectCount() const { return liveObjects_; }
    // Counts the changes that can change what a search up the hierarchy
    // finds: new parents, components attached or removed. A lookup kept
    // between frames holds while it stands still.
    uint64_t LineageVersion() const { return lineage_; }

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Calls `fn` on every live, active and enabled component (application pause, quit).
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn) {
        const std::vector<Component*>& all = lists_[Component::kAllList];
        const size_t count = all.size();
        for (size_t i = 0; i < count && i < all.size(); ++i) {
            if (Component* c = all[i]; c && c->IsActiveAndEnabled()) fn(*c);
        }
    }
    // End of frame: joins new components, runs pending destroys, repeats
    // until nothing new appears.
    void Flush();
    // Destroys every root object not marked to survive scene changes, at once.
    void ClearScene();
    // Destroys everything, survivors included, with the usual callbacks.
    void DestroyAll();

    // While building (templates, scenes), Awake and OnEnable wait for EndBuild
    // so that a component's Awake sees the whole hierarchy.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    RoutineScheduler& Routines() { return routines_; }
    Engine* GetEngine() const { return engine_; }
    void SetEngine(Engine* engine) { engine_ = engine; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Entry {
        Component* component = nullptr;
        ObjectId object{};
        uint32_t slot = 0;
        uint32_t generation = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
        // The object's own flag, mirrored beside its handle for checks
        // through handles; false once the object is freed.
        bool activeInHierarchy = false;
    };

    static Entry EntryOf(const Component& component);
    Component* Live(const Entry& e) const;
    // Rouses `component` once `object` moves.
    void AwaitMove(const Component& component, GameObject& object);
    // Rouses the components awaiting a move of `object`, which has just gone stale.
    void RouseAwaiting(GameObject& object);
    // Calls `call` on the live, active components of `list`, starting each
    // first; drops those that were there only for their Start.
    template <class Fn>
    void RunPhase(Component::List list, Component::Phase phase, Fn&& call);
    // Joins a newly registered component to the lists of the phases it has.
    void Join(const Entry& entry);
    void Enlist(Component& component, Component::List list);
    // Leaves a hole where the component stood in `list`.
    void Unlist(Component& component, Component::List list);
    // Whether a walk calls the component now.
    static bool Runs(const Component& component);
    // Sets the component's flag in each list it stands in.
    void RefreshRuns(const Component& component);
    // The same for every component of `object`.
    void RefreshRuns(const GameObject& object);
    // Closes the holes of every list.
    void Sweep();
    void Register(Component& component);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void EnsureStarted(Component& component);
    // Counts a new parent or a change of components of `object`.
    void ChangeLineage(GameObject& object) {
        object.lineage_ = ++lineage_;
        object.Tell(ObjectWatch::kLineage);
    }
    // Sets the object's flag and its mirror in the table.
    void SetActiveInHierarchy(GameObject& object, bool active) {
        object.activeInHierarchy_ = active;
        objects_[object.id_.index].activeInHierarchy = active;
    }
    void MarkDestroying(GameObject& object);
    void DestroyNow(GameObject& object);
    // Destroys the object and all below it; the caller takes it off its parent's list.
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(GameObject& object, uint32_t slot);
    void FreeObject(GameObject& object);
    // Moves `object` from its current tag's index to `tag`'s.
    void Retag(GameObject& object, std::string_view tag);
    // Leaves a hole where the object stood in its tag's index.
    void Untag(const GameObject& object);
    template <class Fn>
    void ForEachTagged(std::string_view tag, Fn&& visit) const;
    GameObject* FindByNameUnder(const GameObject& root, std::string_view name) const;
    template <class Pred>
    void Walk(Pred&& visit) const;

    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeIndices_;
    std::vector<ObjectId> roots_;
    // The objects of each tag in the order they were tagged. An object knows
    // its place, so leaving is a hole (a zero id) that lookups skip; a list
    // is closed up once half of it is holes.
    struct TagIndex {
        std::vector<ObjectId> ids;
        size_t holes = 0;
    };
    std::map<std::string, TagIndex, std::less<>> tagged_;
    size_t liveObjects_ = 0;
    uint64_t lineage_ = 1;
    // Every joined component, and those of each phase, in the order they
    // joined. A component knows its place in each, so that a walk touches
    // only the list and the components it calls, and one that dies or is
    // dropped leaves a hole (nullptr) at once.
    std::array<std::vector<Component*>, Component::kListCount> lists_;
    // Beside each place, whether its component is called by a walk: awoken,
    // not dozing, enabled and on an object active in the hierarchy and not being
    // destroyed. Kept at each change of these, so that a walk reads a
    // component only when it calls it.
    std::array<std::vector<uint8_t>, Component::kListCount> runs_;
    // Holes made since the last sweep. A flush closes them once they are a
    // good part of the lists, so a frame in which a few die does not walk
    // every list.
    size_t holes_ = 0;
    // The components dozing until an object moves, by the object's index.
    std::unordered_map<uint32_t, std::vector<Entry>> moveAwaited_;
    std::vector<Entry> pending_;
    std::vector<Entry> awaitingBuild_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::pair<ObjectId, uint32_t>> removeQueue_;
    int buildDepth_ = 0;
    RoutineScheduler routines_;
    Engine* engine_ = nullptr;
    World* previous_ = nullptr;
};

}  // namespace dravel::platform
