// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/EquipTarget.h"

#include "field/MainSceneMgr.h"
#include "field/Player.h"
#include "shop/Potal.h"

namespace dravel::shop {

// Reaches the player's own character through the main scene manager and passes the shops' changes
// on to it. Without a manager or a character, equipping does nothing, while ReplaceCharacter still
// asks Potal for a new one.
field::Player* EquipTarget::MyUnit() {
    field::MainSceneMgr* mgr = field::MainSceneMgr::Singleton;
    return mgr != nullptr ? mgr->_MyUnit.Get() : nullptr;
}

void EquipTarget::EquipPickaxe(std::string_view pickaxeCode) {
    if (field::Player* me = MyUnit()) me->EquipPickaxe(pickaxeCode);
}

void EquipTarget::ReplaceCharacter() {
    if (field::Player* me = MyUnit()) me->Die();
    Potal::ReturnToField();
}

}  // namespace dravel::shop
