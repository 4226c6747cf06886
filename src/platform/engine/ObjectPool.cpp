// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/engine/ObjectPool.h"

#include "platform/engine/Engine.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dravel::platform {

// Lends out template instances by path and reuses those handed back. idle_ lists the ids waiting
// for each path, while origin_ keeps an instance's path and whether it waits, which lets Despawn
// tell the pool's own objects from foreign ones. Ids are stored rather than pointers, because an
// object may be destroyed while it is parked.
ObjectPool* ObjectPool::Find(World& world, std::string_view name) {
    GameObject* go = world.FindByName(name);
    return go ? go->GetComponent<ObjectPool>() : nullptr;
}

GameObject* ObjectPool::Spawn(std::string_view path, GameObject* parent) {
    World& world = gameObject().GetWorld();
    GameObject* target = parent ? parent : &gameObject();
    auto idle = idle_.find(path);
    while (idle != idle_.end() && !idle->second.empty()) {
        const ObjectId id = idle->second.back();
        idle->second.pop_back();
        origin_[id].idle = false;
        GameObject* go = world.Find(id);
        // An id whose object is gone or going has already left the list, and the search moves on;
        // a new instance is made only when no idle one is usable.
        if (go == nullptr || go->IsDestroying()) continue;
        if (go->Parent() != target) go->SetParent(target, false);
        go->SetActive(true);
        return go;
    }
    GameObject* go = engine().GetTemplates().Instantiate(world, path, target);
    if (go == nullptr) {
        Log::Write(std::string(path) + " is not a template: " + gameObject().Name() +
                   " cannot hand it out");
        return nullptr;
    }
    origin_[go->Id()] = {std::string(path), false};
    return go;
}

void ObjectPool::Despawn(GameObject& object) {
    const auto it = origin_.find(object.Id());
    if (it == origin_.end()) {
        engine().GetWorld().Destroy(object);
        return;
    }
    // A second return does nothing; listing the id twice would hand one object to two callers.
    if (it->second.idle) return;
    it->second.idle = true;
    object.SetActive(false);
    if (object.Parent() != &gameObject()) object.SetParent(&gameObject(), false);
    idle_[it->second.path].push_back(object.Id());
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    const auto it = origin_.find(object.Id());
    return it != origin_.end() && !it->second.idle;
}

size_t ObjectPool::IdleCount(std::string_view path) const {
    const auto it = idle_.find(path);
    return it == idle_.end() ? 0 : it->second.size();
}

}  // namespace dravel::platform
