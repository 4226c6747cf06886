// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A named pool ("UnitPool", "WorldUIPool", "BulletPool") that hands out
// instances of templates by path and takes them back. The first hand-out of a
// path makes the object; a returned object is deactivated and parked under the
// pool until the next hand-out of the same path.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectId.h"

namespace dravel::platform {

class World;

class ObjectPool : public Component {
  public:
    // The pool component on the object with that name, if any.
    static ObjectPool* Find(World& world, std::string_view name);

    // An active instance of the template at `path`, under `parent` (or the pool).
    GameObject* Spawn(std::string_view path, GameObject* parent = nullptr);
    // Takes an instance back; objects that did not come from this pool are destroyed.
    void Despawn(GameObject& object);
    bool IsSpawned(const GameObject& object) const;
    size_t CreatedCount() const { return origin_.size(); }
    size_t IdleCount(std::string_view path) const;

  private:
    // Where an instance came from, and whether it waits under the pool.
    struct Origin {
        std::string path;
        bool idle = false;
    };

    std::map<std::string, std::vector<ObjectId>, std::less<>> idle_;
    std::unordered_map<ObjectId, Origin> origin_;
};

}  // namespace dravel::platform
