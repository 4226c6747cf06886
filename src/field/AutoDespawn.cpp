// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/AutoDespawn.h"

#include "field/MainSceneMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"

namespace dravel::field {
namespace {

// A null result tells the caller to destroy the object. It stands both for a kind without a pool
// and for a missing scene manager.
platform::ObjectPool* PoolOf(data::AutoDespawnType type) {
    const MainSceneMgr* mgr = MainSceneMgr::Singleton;
    if (mgr == nullptr) return nullptr;
    switch (type) {
        case data::AutoDespawnType::WorldUIPool:
            return mgr->_WorldUIPool.Get();
        case data::AutoDespawnType::UnitPool:
            return mgr->_UnitPool.Get();
        case data::AutoDespawnType::UIPool:
            break;
    }
    return nullptr;
}

}  // namespace

// A pooled object is enabled anew each time it is reused, so every use gets its own full wait.
void AutoDespawn::OnEnable() { StartRoutine("Despawn", Despawn()); }

platform::Routine AutoDespawn::Despawn() {
    co_await platform::WaitSeconds(_DespawnTime);
    // The pool is looked up after the wait, since the manager may go away during it.
    if (platform::ObjectPool* pool = PoolOf(_Type)) {
        pool->Despawn(gameObject());
    } else {
        engine().GetWorld().Destroy(gameObject());
    }
}

}  // namespace dravel::field
