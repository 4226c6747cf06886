// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/BuffMgr.h"

#include "data/MainSceneLink.h"
#include "data/SimpleScript.h"
#include "field/BuffIcon.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {

// Only the holder currently in charge clears the shared pointer and the hook. An older one
// destroyed after its successor's Awake leaves both alone.
BuffMgr::~BuffMgr() {
    if (Singleton != this) return;
    Singleton = nullptr;
    data::MainSceneLink::currentBuff = nullptr;
}

void BuffMgr::Awake() {
    Singleton = this;
    _Pos = gameObject().Find("Pos");
    // The hook captures nothing and reads Singleton at each call, so it holds no pointer to a
    // particular holder.
    data::MainSceneLink::currentBuff = []() -> std::optional<data::MyBuffType> {
        if (Singleton == nullptr) return std::nullopt;
        const std::optional<data::MyBuffData> buff = Singleton->GetCurrentBuffData();
        return buff ? std::optional(buff->_BuffType) : std::nullopt;
    };
}

void BuffMgr::ReloadBuff() {
    platform::GameObject* pos = _Pos.Get();
    if (pos == nullptr) return;
    // Earlier icons go first, as each runs its own countdown on the profile and two for one
    // character would use up its buff twice as fast.
    for (platform::GameObject* old : pos->Children()) engine().GetWorld().Destroy(*old);
    platform::GameObject* icon = data::SimpleScript::MakeObjectWithParent("UI/BuffIcon", pos);
    _BuffIcon = icon != nullptr ? icon->GetComponent<BuffIcon>() : nullptr;
}

std::optional<data::MyBuffData> BuffMgr::GetCurrentBuffData() const {
    const BuffIcon* icon = _BuffIcon.Get();
    const platform::GameObject* pos = _Pos.Get();
    if (icon == nullptr || pos == nullptr || pos->ChildCount() == 0) return std::nullopt;
    const data::MyCharData* record = icon->MyCharData();
    // This is also the answer for a new icon whose countdown has not yet picked its character.
    if (record == nullptr) return std::nullopt;
    // The caller gets a copy, so changing it does not touch the profile.
    return record->_BuffData;
}

}  // namespace dravel::field
