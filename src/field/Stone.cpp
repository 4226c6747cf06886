// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/Stone.h"

#include <algorithm>
#include <string>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/MainSceneMgr.h"
#include "field/Player.h"
#include "field/StoneInfo.h"
#include "field/StoneMgr.h"
#include "field/UserName.h"
#include "platform/physics/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "platform/engine/ObjectPool.h"

namespace dravel::field {
namespace {

using platform::GameObject;

// The character a contact belongs to: a Player on the collider's own object
// (a brain's sensor on the child "AI" is no character).
Player* CharacterOf(platform::Collider& other) { return other.gameObject().GetComponent<Player>(); }

}  // namespace

void Stone::Awake() {
    Unit::Awake();
    _Icon = gameObject().Find("Body/Char/Icon");
    _Effect = gameObject().Find("OnEffect");
    SetTopViewAngle();
    SetCoinType();
    // The template's _HP becomes the maximum here, before any hit can lower it; Init refills from
    // this value on each placement.
    _MaxHP = _HP;
}

// Call once per placement: it undoes what Die left behind on a pooled rock, and each call adds
// another entry to the list that StoneMgr counts against its maximum.
void Stone::Init() {
    _isDie = false;
    ShowName();
    if (StoneMgr* mgr = StoneMgr::Singleton) mgr->_CurrentStoneList.emplace_back(&gameObject());
    _HP = _MaxHP;
}

void Stone::SetTopViewAngle() {
    GameObject* body = _Body.Get();
    GameObject* picture = body ? body->Find("Char") : nullptr;
    if (picture == nullptr) return;
    platform::Transform& t = picture->GetTransform();
    t.SetLocalEulerAngles({-45.0f, 0.0f, 0.0f});
    const glm::vec3 scale = t.LocalScale();
    // The stretch multiplies the current scale, so a second call would compound it to 2.25 times
    // the depth; Awake is the one caller.
    t.SetLocalScale({scale.x, scale.y, scale.z * 1.5f});
}

void Stone::SetCoinType() {
    // Without a profile the rock keeps the coin it already has, BTC by default.
    if (const data::UserMgr* profile = data::UserMgr::Singleton)
        _CoinType = profile->_StageCoinType;
    ShowCoinIcon();
}

void Stone::ShowCoinIcon() {
    GameObject* icon = _Icon.Get();
    if (icon == nullptr) return;
    data::SimpleScript::AllHideChildObj(*icon);
    if (GameObject* coin = icon->Find(platform::EnumToName(_CoinType).value_or("")))
        coin->SetActive(true);
}

// The label is made at the first placement and reused afterwards. Switching it on again runs
// StoneInfo::OnEnable, which hides the HP bar left over from the previous life. The name is set on
// both paths.
void Stone::ShowName() {
    const std::string text = data::MyUtil::GetCoinTypeName(_CoinType);
    GameObject* label = _NameUI.Get();
    if (label != nullptr) {
        label->SetActive(true);
    } else {
        label =
            data::SimpleScript::MakeObjectWithParent("UI/StoneInfo", data::MyUtil::GetWorldUI());
        if (label == nullptr) return;
        label->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
        _NameUI = label;
        _StoneInfo = label->GetComponent<StoneInfo>();
    }
    if (auto* name = label->GetComponent<UserName>()) name->SetUser(&gameObject(), text);
}

void Stone::SetRandomHP() {
    const auto low = static_cast<std::int32_t>(static_cast<float>(_MaxHP) * 0.2f);
    // Adding 1 after the draw keeps a rock from starting at zero when the lower bound truncates: a
    // maximum of 4 gives low = 0, a draw of 0 to 3 and so 1 to 4 points. It must follow Init,
    // which would overwrite the result with full points.
    _HP = engine().GetRandom().Range(low, _MaxHP - 1) + 1;
}

void Stone::OnEffect() {
    if (GameObject* effect = _Effect.Get()) effect->SetActive(false);
}

void Stone::ReplayEffect() {
    if (GameObject* effect = _Effect.Get()) {
        // Switching off first makes the next call a real activation even if the effect is still
        // showing.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void Stone::Hit() {
    // A hit that arrives after the rock has gone back to its pool is ignored.
    if (!gameObject().ActiveInHierarchy()) return;
    const glm::vec3 here = transform().Position();
    platform::ObjectPool* pool =
        MainSceneMgr::Singleton ? MainSceneMgr::Singleton->_WorldUIPool.Get() : nullptr;
    if (GameObject* flash = pool ? pool->Spawn("Unit/HitStone_01") : nullptr) {
        flash->GetTransform().SetEulerAngles(glm::vec3(0.0f));
        flash->GetTransform().SetPosition(here);
    }
    _HP = _HP - 1;
    // A hit during a running shake starts the five frames over, so two shakes do not move the body
    // at once.
    StopRoutine("Shake");
    StartRoutine("Shake", Shake());
    if (StoneInfo* info = _StoneInfo.Get()) {
        info->SetValue(_HP, _MaxHP);
        info->OnUI();
    }
    if (_HP <= 0) Die();
}

void Stone::Die() {
    // Only the first call per placement counts; a repeat would spawn a second dust effect and
    // despawn the rock twice. Init clears the flag.
    if (_isDie) return;
    _isDie = true;
    // The label hangs under the world UI and not under the rock, so it has to be hidden
    // separately.
    if (GameObject* label = _NameUI.Get()) label->SetActive(false);
    platform::ObjectPool* pool =
        MainSceneMgr::Singleton ? MainSceneMgr::Singleton->_UnitPool.Get() : nullptr;
    if (GameObject* dust = pool ? pool->Spawn("Unit/Die_01") : nullptr) {
        dust->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
        dust->GetTransform().SetPosition(transform().Position());
    }
    if (StoneMgr* mgr = StoneMgr::Singleton) {
        // Leaving the list frees a place under StoneMgr's maximum and lets CheckNoStone see the
        // loss.
        std::erase_if(mgr->_CurrentStoneList,
                      [this](const platform::ObjectRef& r) { return r.Id() == gameObject().Id(); });
    }
    StopRoutine("Shake");
    // A shake cut short would leave the picture off centre for the next placement.
    ResetBody();
    if (pool != nullptr) {
        pool->Despawn(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void Stone::OnTriggerStay(platform::Collider& other) {
    Player* character = CharacterOf(other);
    if (character != nullptr && !character->_Target) character->_Target = this;
}

void Stone::OnTriggerExit(platform::Collider& other) {
    // This clears the target even if another rock set it; a character still within that rock's
    // reach gets it back from the next OnTriggerStay.
    if (Player* character = CharacterOf(other)) character->_Target.Reset();
}

void Stone::ResetBody() {
    if (GameObject* body = _Body.Get()) body->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

// Only the body moves, so the root with its reach trigger stays in place. The body is looked up
// anew each frame because it may be gone after a wait.
platform::Routine Stone::Shake() {
    for (int frame = 0; frame < 5; ++frame) {
        if (GameObject* body = _Body.Get()) {
            body->GetTransform().SetLocalPosition(
                {engine().GetRandom().Range(-0.13f, 0.13f), 0.0f, 0.0f});
        }
        co_await platform::NextFrame();
    }
    ResetBody();
}

}  // namespace dravel::field
