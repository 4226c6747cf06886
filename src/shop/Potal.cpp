// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/Potal.h"

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "field/Player.h"
#include "field/PlayerMgr.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "shop/StageListUI.h"

namespace dravel::shop {
namespace {

using data::PotalType;

// Takes a character that touches the portal off the field and, for the player's own, opens a
// screen after a short delay. OnTriggerEnter starts the OpenPotalUI routine, which chooses the
// screen by the portal's type. ReturnToField makes the player's character anew; it is the fallback
// here and also serves EquipTarget.
constexpr double kOpenDelay = 0.5;

}  // namespace

void Potal::OnTriggerEnter(platform::Collider& other) {
    // The character's body, not a sensor on one of its children.
    field::Player* character = other.gameObject().GetComponent<field::Player>();
    if (character == nullptr) return;
    // Asked before Die, and kept for the check after it. Other players' characters get the effect
    // and leave too, but without the sound or the screen.
    const bool mine = character->CheckMyPlayer();
    if (mine) engine().Sound().Play("Use_Potal_01");
    character->ShowEffect("Effect_01");
    character->Die();
    if (mine) StartRoutine("OpenPotalUI", OpenPotalUI());
}

platform::Routine Potal::OpenPotalUI() {
    co_await platform::WaitSeconds(kOpenDelay);
    platform::GameObject* mainUI = data::MyUtil::GetMainUI();
    const bool reset = _Type == PotalType::Reset;
    platform::GameObject* screen =
        data::SimpleScript::MakeObjectWithParent(reset ? "UI/ResetUI" : "UI/StageListUI", mainUI);
    if (screen == nullptr) {
        // Without its screen the player would be left with no character.
        ReturnToField();
        co_return;
    }
    // The type is passed on only where the screen has a StageListUI component.
    if (StageListUI* list = screen->GetComponent<StageListUI>()) list->SetPotalType(_Type);
}

void Potal::ReturnToField() {
    // Static, with no object of its own to ask, so it finds the manager by name through the
    // current engine. Without one, no character is made.
    platform::GameObject* holder = platform::Engine::Current().GetWorld().FindByName("PlayerMgr");
    field::PlayerMgr* players =
        holder != nullptr ? holder->GetComponent<field::PlayerMgr>() : nullptr;
    if (players != nullptr) players->MakeMyPlayer();
}

}  // namespace dravel::shop
