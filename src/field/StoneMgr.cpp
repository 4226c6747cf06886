// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/StoneMgr.h"

#include <algorithm>
#include <string>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "field/MainSceneMgr.h"
#include "field/Stone.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/GameObject.h"

namespace dravel::field {
namespace {

// Room kept between a rock's reach and a portal's: two characters' bodies
// and some slack, so that neither a character mining the rock nor one
// walking or pushed around it touches the portal.
constexpr float kWalkerRoom = 1.6f;
// How far a rock too close to a portal moves back towards its spawn point
// with each try.
constexpr float kPullBackStep = 0.1f;

// An object without a circle collider counts as a point, so only the other reach and kWalkerRoom
// keep it apart.
float ReachOf(const platform::GameObject& object) {
    const auto* reach = object.GetComponent<platform::CircleCollider>();
    return reach != nullptr ? reach->Radius() : 0.0f;
}

}  // namespace

StoneMgr::~StoneMgr() {
    // A newer manager may already have registered itself in Awake; its pointer must survive the
    // end of this one.
    if (Singleton == this) Singleton = nullptr;
}

void StoneMgr::Awake() {
    Singleton = this;
    // The maximum is read once and holds for this manager's lifetime, while the spawn interval is
    // read again for each round.
    _MaxStoneCount = data::SimpleScript::ConvertInt(
        data::SimpleScript::RangeConvertToFloat(data::MyUtil::GetConfigDB()._Stone_Max_Count));
}

void StoneMgr::Start() {
    MakeStone(engine().GetRandom().Range(2, 4), false, true);
    StartRoutine("AutoMakeStone", AutoMakeStone());
    StartRoutine("CheckNoStone", CheckNoStone());
}

void StoneMgr::SetRandomIndex(std::int32_t count) {
    _RandomIndex.clear();
    const auto points = static_cast<std::int32_t>(gameObject().ChildCount());
    // With fewer spawn points than asked for, every point is used once.
    const std::int32_t picks = std::min(count, points);
    platform::Random& random = engine().GetRandom();
    // Repeated draws are thrown away: with 5 points and 3 picks, draws of 4, 1, 4, 0 give 4, 1, 0.
    // The loop can end because picks never exceeds the number of points; without points it is not
    // entered.
    while (static_cast<std::int32_t>(_RandomIndex.size()) < picks) {
        const std::int32_t pick = random.Range(0, points - 1);
        if (!data::SimpleScript::FindList(_RandomIndex, pick)) _RandomIndex.push_back(pick);
    }
}

void StoneMgr::MakeStone(std::int32_t count, bool showEffect, bool randomHP) {
    SetRandomIndex(count);
    platform::ObjectPool* pool =
        MainSceneMgr::Singleton ? MainSceneMgr::Singleton->_UnitPool.Get() : nullptr;
    if (pool == nullptr) return;
    platform::Random& random = engine().GetRandom();
    for (const std::int32_t index : _RandomIndex) {
        // Stone::Init lengthens the list during this loop, so the limit is checked for each rock:
        // with 7 of 8 placed, a batch of 3 adds one.
        if (static_cast<std::int32_t>(_CurrentStoneList.size()) >= _MaxStoneCount) return;
        const float dx = random.Range(-2.0f, 2.0f);
        const float dz = random.Range(-2.0f, 2.0f);
        // The range has to match the levels registered as "Unit/Stone_Lv1" to "Unit/Stone_Lv4".
        const std::int32_t level = random.Range(1, 4);
        platform::GameObject* rock = pool->Spawn("Unit/Stone_Lv" + std::to_string(level));
        Stone* stone = rock ? rock->GetComponent<Stone>() : nullptr;
        if (stone == nullptr) continue;
        // Init comes before SetRandomHP below, since it refills the hit points.
        stone->Init();
        const platform::GameObject* point = gameObject().Child(static_cast<size_t>(index));
        rock->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
        rock->GetTransform().SetPosition(
            ClearOfPotals(point->GetTransform().Position(), {dx, 0.0f, dz}, ReachOf(*rock)));
        if (showEffect) {
            stone->ReplayEffect();
        } else {
            stone->OnEffect();
        }
        if (randomHP) stone->SetRandomHP();
    }
}

bool StoneMgr::ClearOfPotals(glm::vec3 position, float reach) const {
    const MainSceneMgr* mgr = MainSceneMgr::Singleton;
    const platform::GameObject* portals = mgr ? mgr->_Potal.Get() : nullptr;
    if (portals == nullptr) return true;
    for (const platform::GameObject* portal : portals->Children()) {
        const float apart = glm::distance(position, portal->GetTransform().Position());
        // A rock of reach 1.3 and a portal of reach 1 must be at least 1.3 + 1 + 1.6 = 3.9 units
        // apart.
        if (apart < reach + ReachOf(*portal) + kWalkerRoom) return false;
    }
    return true;
}

glm::vec3 StoneMgr::ClearOfPotals(glm::vec3 point, glm::vec3 offset, float reach) const {
    // The full offset is tried first, then 90 %, 80 % and so on, so the rock stays as near to its
    // drawn place as the portals allow: an offset of 2 is tried as 2, 1.8, 1.6. If no share fits,
    // the bare spawn point is used.
    for (float share = 1.0f; share > 0.0f; share -= kPullBackStep) {
        const glm::vec3 position = point + offset * share;
        if (ClearOfPotals(position, reach)) return position;
    }
    return point;
}

platform::Routine StoneMgr::AutoMakeStone() {
    for (;;) {
        _SpawnTime =
            data::SimpleScript::RangeConvertToFloat(data::MyUtil::GetConfigDB()._Stone_Spawn_Time);
        co_await platform::WaitSeconds(_SpawnTime);
        MakeStone(engine().GetRandom().Range(1, 3), true, false);
    }
}

// Runs beside AutoMakeStone, so an emptied field need not wait out a long spawn interval. A batch
// may be a single rock; if the list then still holds two or fewer, the next check half a second
// later adds more.
platform::Routine StoneMgr::CheckNoStone() {
    for (;;) {
        co_await platform::WaitSeconds(0.5);
        if (_CurrentStoneList.size() <= 2) MakeStone(engine().GetRandom().Range(1, 3), true, false);
    }
}

}  // namespace dravel::field
