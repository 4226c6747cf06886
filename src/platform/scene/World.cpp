// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/World.h"

#include <algorithm>
#include <cassert>

#include "platform/io/Log.h"
#include "platform/scene/ObjectArena.h"

namespace dravel::platform {
namespace {
// Keeps scene objects in a table of slots reached through index-and-generation handles, and drives
// their components from creation to destruction. A new component on an active object is woken and
// enabled at once or at the end of a build; a flush then joins it to the lists the update walks
// read, and its first walk starts it. Destroying sets marks and fills queues, which the flush
// empties, running the callbacks and freeing memory. Places in the lists, the run flags beside
// them and the places stored in the components have to change together. Callbacks can re-enter
// this code, so state is set before a callback, and queues that lead to callbacks are swapped out
// before they are walked.
World* gCurrent = nullptr;
// The lists are swept once their holes reach this share of all components.
constexpr size_t kSweepShare = 8;
// How many places ahead a walk asks for the memory of the component it will
// call, and, half as far ahead, for that of its object.
constexpr size_t kLookAhead = 8;
}  // namespace

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
    // Tear down without callbacks: the game is over.
    for (auto& slot : objects_) {
        if (slot.object) {
            for (auto& c : slot.object->slots_) {
                // Routines stop across the whole world before the first object is freed, so no
                // object goes while another still has routines running.
                if (c.component) c.component->StopAllRoutines();
            }
        }
    }
    objects_.clear();
    // Comes after the objects are gone, so that until then Current still answers with this world.
    // Worlds have to end in the reverse order of their making for this to lead back to the right
    // one.
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent != nullptr);
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeIndices_.empty()) {
        index = freeIndices_.back();
        freeIndices_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.push_back({});
    }
    ObjectSlot& slot = objects_[index];
    // A new generation at each reuse makes old handles to the slot fail: the first object at index
    // 5 is {5, 1}, the next {5, 2}, and Find on {5, 1} gives nullptr. Zero is skipped on
    // wraparound because it marks an empty handle.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    const ObjectId id{index, slot.generation};
    slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
    ++liveObjects_;
    GameObject& go = *slot.object;
    // Writes the mirror in the table through the object's id, so the slot must be filled first.
    SetActiveInHierarchy(go, parent == nullptr || parent->activeInHierarchy_);
    if (parent != nullptr) {
        go.parent_ = parent->id_;
        parent->children_.push_back(id);
    } else {
        roots_.push_back(id);
    }
    return go;
}

// Depth first with a stack of its own rather than recursion. Roots and children are pushed in
// reverse so that they pop in order: roots A (children A1, A2) and B are visited as A, A1, A2, B.
// The walk ends when `visit` returns true.
template <class Pred>
void World::Walk(Pred&& visit) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (GameObject* r = Find(*it)) stack.push_back(r);
    }
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (visit(*go)) return;
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) {
            if (GameObject* c = Find(*it)) stack.push_back(c);
        }
    }
}

GameObject* World::FindByName(std::string_view name) const {
    GameObject* found = nullptr;
    Walk([&](GameObject& go) {
        if (go.name_ == name && !go.destroying_) found = &go;
        return found != nullptr;
    });
    return found;
}

GameObject* World::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "UI Root/MainUI" the slash is at 7, the head is "UI Root" and the rest, from 8, is
    // "MainUI". Without a slash the head is the whole path. Roots may share a name, so a miss
    // under one goes on to the next.
    const std::string_view head = path.substr(0, slash);
    for (ObjectId id : roots_) {
        GameObject* root = Find(id);
        if (root == nullptr || root->name_ != head || root->destroying_) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* hit = root->Find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

template <class Fn>
void World::ForEachTagged(std::string_view tag, Fn&& visit) const {
    const auto list = tagged_.find(tag);
    if (list == tagged_.end()) return;
    for (ObjectId id : list->second.ids) {
        GameObject* go = Find(id);
        // A hole is a zero id, which Find turns into nullptr, so it drops out here. `visit`
        // returns true to stop.
        if (go != nullptr && go->activeInHierarchy_ && !go->destroying_ && visit(*go)) return;
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachTagged(tag, [&](GameObject& go) {
        found = &go;
        return true;
    });
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachTagged(tag, [&](GameObject& go) {
        found.push_back(&go);
        return false;
    });
    return found;
}

// Reads the old tag from the object and leaves `tag_` as it is, so the caller must store the new
// tag afterwards, not before. Setting the same tag again keeps the object's place in the order;
// the untagged value has no index.
void World::Retag(GameObject& object, std::string_view tag) {
    if (object.tag_ == tag) return;
    Untag(object);
    if (tag == GameObject::kUntagged) return;
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) list = tagged_.emplace(std::string(tag), TagIndex{}).first;
    object.tagPlace_ = static_cast<uint32_t>(list->second.ids.size());
    list->second.ids.push_back(object.id_);
}

void World::Untag(const GameObject& object) {
    const auto list = tagged_.find(object.tag_);
    if (list == tagged_.end()) return;
    TagIndex& index = list->second;
    index.ids[object.tagPlace_] = {};
    // With 4 ids, the first to leave makes 1 hole (2 < 4, kept) and the second makes 2 (4 < 4
    // fails), so the list closes up to 2 ids. The cost of renumbering is thus spread over many
    // removals.
    if (++index.holes * 2 < index.ids.size()) return;
    std::erase(index.ids, ObjectId{});
    index.holes = 0;
    for (uint32_t place = 0; place < index.ids.size(); ++place) {
        // Find needs no null check: FreeObject untags an object before freeing it, so the ids left
        // here belong to living objects.
        Find(index.ids[place])->tagPlace_ = place;
    }
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (ObjectId id : roots_) {
        if (GameObject* r = Find(id)) out.push_back(r);
    }
    return out;
}

World::Entry World::EntryOf(const Component& component) {
    const GameObject& go = *component.owner_;
    return {const_cast<Component*>(&component), go.id_, component.slot_,
            go.slots_[component.slot_].generation};
}

void World::Register(Component& component) {
    GameObject& go = *component.owner_;
    const Entry entry = EntryOf(component);
    // Queued for the lists even during a build or on an inactive object; only the waking below
    // depends on those.
    pending_.push_back(entry);
    if (buildDepth_ > 0) {
        awaitingBuild_.push_back(entry);
        return;
    }
    if (go.activeInHierarchy_) {
        Wake(component);
        // Read after Wake, since Awake may have switched the component off.
        if (component.enabled_) Enable(component);
    }
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Entry> waiting;
    // Awake may start and end a build of its own. Taking the entries out first gives that build an
    // empty list and keeps this loop's vector from changing.
    waiting.swap(awaitingBuild_);
    for (const Entry& e : waiting) {
        // An Awake earlier in the loop may have removed this component or deactivated its object,
        // so both are checked again.
        Component* c = Live(e);
        if (c == nullptr || !c->owner_->activeInHierarchy_) continue;
        Wake(*c);
        if (c->enabled_) Enable(*c);
    }
}

void World::Wake(Component& component) {
    if (component.awoken_) return;
    // Set before the callback, so a nested Wake returns at once and Enable is allowed from here
    // on.
    component.awoken_ = true;
    RefreshRuns(component);
    component.Awake();
}

void World::Enable(Component& component) {
    // `enableCalled_` keeps OnEnable and OnDisable paired: neither runs twice in a row, and a
    // component that was never enabled gets no OnDisable.
    if (component.enableCalled_ || !component.awoken_) return;
    component.enableCalled_ = true;
    component.OnEnable();
}

void World::Disable(Component& component) {
    if (!component.enableCalled_) return;
    component.enableCalled_ = false;
    component.OnDisable();
}

void World::EnsureStarted(Component& component) {
    if (component.started_) return;
    // Set first, so the other phase walks, or one begun inside Start, do not start it again.
    component.started_ = true;
    component.Start();
}

Component* World::Live(const Entry& e) const {
    GameObject* go = Find(e.object);
    if (go == nullptr) return nullptr;
    Component* c = go->ComponentAt(e.slot, e.generation);
    // The entry's raw pointer is compared, not followed, until the object and slot generations
    // have both matched.
    return c == e.component ? c : nullptr;
}

void World::AwaitMove(const Component& component, GameObject& object) {
    std::vector<Entry>& waiting = moveAwaited_[object.id_.index];
    const Entry entry = EntryOf(component);
    // A component that asks twice before the move is listed, and so roused, once.
    if (std::find(waiting.begin(), waiting.end(), entry) == waiting.end()) waiting.push_back(entry);
    object.transform_.awaited_ = true;
    // A move is told when world values that were read go stale.
    (void)object.GetTransform().Position();
}

void World::RouseAwaiting(GameObject& object) {
    object.transform_.awaited_ = false;
    const auto found = moveAwaited_.find(object.id_.index);
    if (found == moveAwaited_.end()) return;
    // The list is moved out and its key erased before the calls, so a roused component that waits
    // for the next move adds to a new list instead of the one being walked.
    const std::vector<Entry> waiting = std::move(found->second);
    moveAwaited_.erase(found);
    for (const Entry& e : waiting) {
        if (Component* c = Live(e)) c->Rouse();
    }
}

template <class Fn>
void World::RunPhase(Component::List list, Component::Phase phase, Fn&& call) {
    const std::vector<Component*>& components = lists_[list];
    const std::vector<uint8_t>& runs = runs_[list];
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        // A crowd's components and objects lie far apart: their memory is
        // asked for while those before them are called.
        if (const size_t ahead = i + kLookAhead; ahead < count && runs[ahead]) {
            ObjectArena::Prefetch(components[ahead], 0, 2);
        }
        // Reading `owner_` here touches the component itself, whose memory was asked for four
        // places earlier. The flag check also keeps out holes, whose flag is false and whose
        // pointer is null.
        if (const size_t ahead = i + kLookAhead / 2; ahead < count && runs[ahead]) {
            const GameObject& owner = *components[ahead]->owner_;
            ObjectArena::Prefetch(&owner, 0, 1);
            ObjectArena::Prefetch(&owner.transform_, 0, 2);
        }
        if (!runs[i]) continue;
        Component& c = *components[i];
        EnsureStarted(c);
        // A component with Start and Update but no FixedUpdate or LateUpdate first stands in all
        // three phase lists. Whichever walk comes first starts it; the fixed and late walks then
        // drop it on their first pass, and the update walk keeps it.
        if ((c.phases_ & phase) == 0) {
            Unlist(c, list);
            continue;
        }
        // Start may have deactivated or destroyed the object.
        if (runs[i]) call(c);
    }
}

void World::Join(const Entry& entry) {
    Component* c = Live(entry);
    if (c == nullptr) return;
    Enlist(*c, Component::kAllList);
    // Having a Start is enough to join each phase, so that Start runs in whichever walk comes
    // next.
    const auto joins = [&](Component::Phase phase) {
        return (c->phases_ & (phase | Component::kStart)) != 0;
    };
    if (joins(Component::kFixedUpdate)) Enlist(*c, Component::kFixedUpdateList);
    if (joins(Component::kUpdate)) Enlist(*c, Component::kUpdateList);
    if (joins(Component::kLateUpdate)) Enlist(*c, Component::kLateUpdateList);
}

void World::Enlist(Component& component, Component::List list) {
    component.listed_[list] = static_cast<uint32_t>(lists_[list].size());
    lists_[list].push_back(&component);
    // Worked out afresh, because a Wake before the join had no place to write the flag to.
    runs_[list].push_back(Runs(component));
}

void World::Unlist(Component& component, Component::List list) {
    uint32_t& place = component.listed_[list];
    if (place == Component::kUnlisted) return;
    // The places behind stay valid because nothing moves, which lets a component leave in the
    // middle of a walk. Sweep closes the gap later.
    lists_[list][place] = nullptr;
    runs_[list][place] = false;
    place = Component::kUnlisted;
    ++holes_;
}

bool World::Runs(const Component& component) {
    return component.awoken_ && !component.dozing_ && component.IsActiveAndEnabled();
}

void World::RefreshRuns(const Component& component) {
    const bool runs = Runs(component);
    for (size_t list = 0; list < Component::kListCount; ++list) {
        const uint32_t place = component.listed_[list];
        if (place != Component::kUnlisted) runs_[list][place] = runs;
    }
}

void World::RefreshRuns(const GameObject& object) {
    for (const GameObject::Slot& slot : object.slots_) {
        if (slot.component) RefreshRuns(*slot.component);
    }
}

void World::Sweep() {
    holes_ = 0;
    for (size_t list = 0; list < lists_.size(); ++list) {
        std::vector<Component*>& components = lists_[list];
        std::vector<uint8_t>& runs = runs_[list];
        uint32_t kept = 0;
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if (c == nullptr) continue;
            // Order is kept, and `kept` never passes `i`, so nothing is overwritten before it is
            // read. With [A, null, B], B moves from place 2 to 1 and is told so.
            c->listed_[list] = kept;
            components[kept] = c;
            runs[kept++] = runs[i];
        }
        components.resize(kept);
        runs.resize(kept);
    }
}

void World::RunFixedUpdate() {
    RunPhase(Component::kFixedUpdateList, Component::kFixedUpdate,
             [](Component& c) { c.FixedUpdate(); });
}
void World::RunUpdate() {
    RunPhase(Component::kUpdateList, Component::kUpdate, [](Component& c) { c.Update(); });
}
void World::RunLateUpdate() {
    RunPhase(Component::kLateUpdateList, Component::kLateUpdate,
             [](Component& c) { c.LateUpdate(); });
}

void World::Destroy(GameObject& object) {
    if (object.destroying_) return;
    MarkDestroying(object);
    // Only the object asked for is queued; those below it are marked and go with it.
    destroyQueue_.push_back(object.id_);
}

void World::Destroy(Component& component) {
    GameObject& go = *component.owner_;
    auto& slot = go.slots_[component.slot_];
    if (slot.removing) return;
    slot.removing = true;
    ChangeLineage(go);
    removeQueue_.emplace_back(go.id_, component.slot_);
}

void World::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    RefreshRuns(object);
    for (ObjectId id : object.children_) {
        if (GameObject* c = Find(id)) MarkDestroying(*c);
    }
}

// The order matters: OnDisable, then the routines, then OnDestroy, which a component that never
// awoke does not get. It leaves the lists before it is freed, as they hold plain pointers. An
// empty slot is a no-op, so a removal queued for it does no harm.
void World::DestroyComponentNow(GameObject& object, uint32_t slotIndex) {
    auto& slot = object.slots_[slotIndex];
    Component* c = slot.component.get();
    if (c == nullptr) return;
    Disable(*c);
    c->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
    for (size_t list = 0; list < Component::kListCount; ++list) {
        Unlist(*c, static_cast<Component::List>(list));
    }
    slot.component.reset();
    ChangeLineage(object);
    slot.removing = false;
    // Entries still naming the old component now fail in Live, even if the slot is filled again.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
}

void World::DestroyNow(GameObject& object) {
    // The id and parent are taken first, because `object` no longer exists after DestroyTree.
    const ObjectId id = object.id_;
    GameObject* parent = object.Parent();
    DestroyTree(object);
    if (parent != nullptr) {
        std::erase(parent->children_, id);
    } else {
        std::erase(roots_, id);
    }
}

void World::DestroyTree(GameObject& object) {
    // The children leave the list in one pass, not one search each: a pool
    // going at the end of a scene has thousands.
    for (ObjectId id : std::vector<ObjectId>(object.children_)) {
        if (GameObject* c = Find(id)) DestroyTree(*c);
    }
    std::erase_if(object.children_, [this](ObjectId id) { return Find(id) == nullptr; });
    for (uint32_t i = 0; i < object.slots_.size(); ++i) DestroyComponentNow(object, i);
    FreeObject(object);
}

void World::FreeObject(GameObject& object) {
    Untag(object);
    const uint32_t index = object.id_.index;
    // The table is keyed by index, which the next object may reuse; entries left behind would pass
    // to it.
    if (object.transform_.awaited_) moveAwaited_.erase(index);
    objects_[index].activeInHierarchy = false;
    objects_[index].object.reset();
    freeIndices_.push_back(index);
    --liveObjects_;
}

void World::Flush() {
    // Callbacks may create or destroy more, so rounds repeat while there is work. The limit stops
    // callbacks that keep feeding each other; what they queued last waits for the next flush.
    for (int round = 0; round < 64; ++round) {
        const bool work = !pending_.empty() || !destroyQueue_.empty() || !removeQueue_.empty();
        if (!work) break;
        // Joins come first, so a component made and destroyed in the same frame has its places
        // before it is unlisted. Join runs no callbacks, so the queue can be walked directly.
        for (const Entry& e : pending_) Join(e);
        pending_.clear();

        std::vector<std::pair<ObjectId, uint32_t>> removals;
        removals.swap(removeQueue_);
        for (auto [id, slot] : removals) {
            if (GameObject* go = Find(id)) DestroyComponentNow(*go, slot);
        }
        std::vector<ObjectId> doomed;
        doomed.swap(destroyQueue_);
        for (ObjectId id : doomed) {
            if (GameObject* go = Find(id)) DestroyNow(*go);
        }
        if (round == 63) Log::Write("World flush gave up after 64 rounds of new work");
    }
    // Holes are counted over all lists but measured against the one of all components: at 800
    // places, 99 holes (792) are left and 100 (800) are swept.
    if (holes_ == 0 || holes_ * kSweepShare < lists_[Component::kAllList].size()) return;
    Sweep();
}

void World::DestroyAll() {
    for (GameObject* root : Roots()) Destroy(*root);
    Flush();
}

void World::ClearScene() {
    for (GameObject* root : Roots()) {
        // Only the root's mark counts; a child goes or stays with its root.
        if (!root->persistent_) Destroy(*root);
    }
    Flush();
}

}  // namespace dravel::platform
