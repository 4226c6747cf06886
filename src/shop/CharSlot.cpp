// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/CharSlot.h"

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/BuffIcon.h"
#include "platform/scene/GameObject.h"
#include "shop/EquipmentPreview.h"
#include "shop/ScreenElements.h"

namespace dravel::shop {
namespace {

// Over the slot's frame and model.
constexpr int kIconDepth = 8;

}  // namespace

// Must run before SetSlot, which works only through the references looked up here. The equip mark
// starts off because SetSlot returns early for a hidden slot, before it decides the mark.
void CharSlot::Awake() {
    const platform::GameObject& self = gameObject();
    _Pos = self.Find("Pos");
    _NameLabel = ScreenElements::At<platform::Label>(self, "Name");
    _EquipIcon = self.Find("Equip");
    _BuffIconPos = self.Find("BuffIcon");
    ScreenElements::SetActive(_EquipIcon, false);
}

// The index counts into the profile's character list, so the equip mark and the buff are both
// found by it and not by the code. The code picks the model and the table row with the name.
void CharSlot::SetSlot(const std::string& charCode, std::int32_t index, bool hidden) {
    _CharCode = charCode;
    _Index = index;
    gameObject().SetName(hidden ? kHidden : charCode);
    if (platform::GameObject* pos = _Pos.Get())
        _Obj = EquipmentPreview::Character(*pos, charCode, hidden);
    platform::Label* name = _NameLabel.Get();
    if (hidden) {
        if (name != nullptr) name->SetText("???");
        // The return below skips ShowBuff, so the holder of the buff icon has to be switched off
        // here.
        ScreenElements::SetActive(_BuffIconPos, false);
        return;
    }
    if (const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(charCode);
        row != nullptr && name != nullptr) {
        name->SetText(data::MyUtil::GetLocalizeTextWithKey(row->_Name));
    }
    const data::UserMgr& profile = *data::UserMgr::Singleton;
    ScreenElements::SetActive(_EquipIcon, index == profile._CurrentCharIndex);
    ShowBuff();
}

void CharSlot::ShowBuff() {
    const auto& owned = data::UserMgr::Singleton->_CharDataList;
    // A negative index becomes a huge unsigned value and fails the range check, as does a
    // character not owned yet: with 3 owned, index 3 shows no buff.
    const auto index = static_cast<std::size_t>(_Index);
    const bool running = index < owned.size() && owned[index]._BuffData._LateBuffTime > 0;
    // Set before the return below, so that a buff with no time left also switches its holder off.
    ScreenElements::SetActive(_BuffIconPos, running);
    platform::GameObject* pos = _BuffIconPos.Get();
    if (!running || pos == nullptr) return;
    platform::GameObject* icon = data::SimpleScript::MakeObjectWithParent("UI/BuffIcon", pos);
    if (icon == nullptr) return;
    ScreenElements::RaiseDepth(*icon, kIconDepth);
    if (auto* buff = icon->GetComponent<field::BuffIcon>())
        buff->SetSprite(owned[index]._BuffData._BuffType);
}

}  // namespace dravel::shop
