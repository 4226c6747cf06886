// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/BulletMgr.h"

#include "data/SimpleScript.h"
#include "field/Bullet.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/io/Log.h"

namespace dravel::field {

void BulletMgr::Start() {
    _BulletPool = platform::ObjectPool::Find(engine().GetWorld(), Bullet::kPoolName);
    _Angle = gameObject().Find("Angle");
    // The missing pool is only reported. The loop starts regardless, and each Fire then returns
    // without a shot.
    if (!_BulletPool)
        platform::Log::Write(gameObject().Name() + " finds no BulletPool: it never fires");
    if (!_Angle)
        platform::Log::Write(gameObject().Name() +
                             " has no child Angle: it fires along its own heading");
    StartRoutine("Loop", Loop());
}

platform::GameObject* BulletMgr::Fire() {
    platform::ObjectPool* pool = _BulletPool.Get();
    platform::GameObject* bullet = pool ? pool->Spawn(kBulletTemplate) : nullptr;
    if (bullet == nullptr) return nullptr;
    const platform::GameObject* angle = _Angle.Get();
    // Only the direction comes from the child; the starting point below is the launcher's own,
    // even if the child stands elsewhere.
    const platform::Transform& aim = angle ? angle->GetTransform() : transform();
    // Position and rotation are both set on every shot, because a reused projectile may still have
    // those of its last flight, and it flies along its own forward direction.
    bullet->GetTransform().SetPosition(transform().Position());
    bullet->GetTransform().SetRotation(aim.Rotation());
    return bullet;
}

platform::Routine BulletMgr::Loop() {
    for (;;) {
        // The range is drawn again for each shot, so the intervals vary.
        co_await platform::WaitSeconds(data::SimpleScript::RangeConvertToFloat(_BulletRespawnTime));
        Fire();
    }
}

}  // namespace dravel::field
