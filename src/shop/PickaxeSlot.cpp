// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/PickaxeSlot.h"

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "platform/scene/GameObject.h"
#include "shop/EquipmentPreview.h"
#include "shop/ScreenElements.h"

namespace dravel::shop {

// Fills one list entry from the pickaxe table and the player's own records. Awake looks up the
// labels and the equip mark, and SetSlot, which needs them, then sets the model and texts for a
// hidden, unowned or owned pickaxe.
void PickaxeSlot::Awake() {
    const platform::GameObject& self = gameObject();
    _EquipIcon = self.Find("Equip");
    _NameLabel = ScreenElements::At<platform::Label>(self, "Name");
    _EnchantLabel = ScreenElements::At<platform::Label>(self, "Enchant");
    ScreenElements::SetActive(_EquipIcon, false);
}

void PickaxeSlot::SetSlot(const std::string& pickaxeCode, bool hidden) {
    _PickaxeCode = pickaxeCode;
    // PickaxeUI reads the centred slot's object name back as the pickaxe code, so this must be
    // exactly the code or kHidden.
    gameObject().SetName(hidden ? kHidden : pickaxeCode);
    if (platform::GameObject* pos = gameObject().Find("Pos"))
        _PickaxeObj = EquipmentPreview::Pickaxe(*pos, pickaxeCode, hidden);
    platform::Label* name = _NameLabel.Get();
    platform::Label* enchant = _EnchantLabel.Get();
    if (hidden) {
        if (name != nullptr) name->SetText("???");
        if (enchant != nullptr) enchant->SetText("");
        return;
    }
    if (const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(pickaxeCode);
        row != nullptr && name != nullptr) {
        name->SetText(data::MyUtil::GetLocalizeTextWithKey(row->_Name));
    }
    const data::MyPickaxeData* owned = data::MyUtil::GetMyPickaxeData(pickaxeCode);
    // A copy, so later changes to the profile's record do not reach it. It stays empty for a
    // pickaxe not owned.
    if (owned != nullptr) _PickaxeData = *owned;
    ScreenElements::SetActive(
        _EquipIcon,
        owned != nullptr && data::MyUtil::GetCurrentPickaxeData()._PickaxeCode == pickaxeCode);
    if (enchant == nullptr) return;
    // A count of zero leaves the label empty instead of showing "+0"; a count of 3 shows "+3".
    const bool enchanted = owned != nullptr && owned->_EnchantCount != 0;
    enchant->SetText(enchanted ? "+" + data::MyUtil::ConvertDoubleToCommaStr(
                                           owned->_EnchantCount, data::MyNumType::NoPoint)
                               : "");
}

}  // namespace dravel::shop
