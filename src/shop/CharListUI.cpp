// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/CharListUI.h"

#include <algorithm>
#include <cstdio>

#include "data/G2U.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/BuffMgr.h"
#include "field/RowCode.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CenterList.h"
#include "shop/CharSlot.h"
#include "shop/EquipTarget.h"
#include "shop/ScreenElements.h"

namespace dravel::shop {
namespace {

using data::MyUtil;
using data::UserMgr;
using platform::GameObject;

// Runs the character shop screen. Awake finds its parts, Start prices the buff re-roll and builds
// the slots, and Update redraws the panels when another slot comes to the middle. The length of
// the profile's _CharDataList decides each slot's state: positions below it are owned, the
// position equal to it is for sale and those above are hidden. The buy, equip and re-roll handlers
// do nothing once the screen is being destroyed.
constexpr float kFullMiningSpeed = 10.0f;
constexpr float kFullMoveSpeed = 15.0f;

std::string OneDecimal(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void Show(const platform::ComponentRef<platform::Label>& label,
          const platform::ComponentRef<platform::ProgressBar>& bar, std::string text, float value) {
    // Either part may be missing from the screen; the other is still updated.
    if (platform::Label* target = label.Get()) target->SetText(std::move(text));
    // The bar takes a fraction, so a mining speed of 12 against the full 10 gives 1.2 and shows as
    // a full bar.
    if (platform::ProgressBar* target = bar.Get()) target->SetValue(std::clamp(value, 0.0f, 1.0f));
}

std::size_t OwnedCount() { return UserMgr::Singleton->_CharDataList.size(); }

}  // namespace

std::int32_t CharListUI::GetCharListCount() { return field::CountRows("Char_"); }

void CharListUI::Awake() {
    const GameObject& self = gameObject();
    _MiningSpeedLabel = ScreenElements::At<platform::Label>(self, "UI/MiningSpeed");
    _MiningProgress = ScreenElements::At<platform::ProgressBar>(self, "UI/MiningSpeedProgress");
    _MoveSpeedLabel = ScreenElements::At<platform::Label>(self, "UI/MoveSpeed");
    _MoveSpeedProgress = ScreenElements::At<platform::ProgressBar>(self, "UI/MoveSpeedProgress");
    _BuyCostLabel = ScreenElements::At<platform::Label>(self, "UI/Buy/Cost");
    _BuyUI = self.Find("UI/Buy");
    _EquipUI = self.Find("UI/Equip");
    _NoUI = self.Find("UI/NO");
    _CharList = self.Find("TopUI/Panel/List");
    _BuffResetCostLabel = ScreenElements::At<platform::Label>(self, "TopUI/Buff/Cost");
    _CharListCount = GetCharListCount();
}

void CharListUI::Start() {
    engine().Sound().Play("Open_UI_01");
    // One price per owned character: at a price of 10 with three owned, the re-roll costs 30.
    _BuffResetCost =
        MyUtil::GetConfigDB()._Char_ResetBuff_Cost * static_cast<std::int32_t>(OwnedCount());
    if (platform::Label* cost = _BuffResetCostLabel.Get())
        cost->SetText(MyUtil::ConvertDoubleToCommaStr(_BuffResetCost, data::MyNumType::NoPoint));
    BuildList();
    // Comes after BuildList, since the slot to centre on has to exist first.
    if (platform::CenterList* list = ScreenElements::List(_CharList))
        list->CenterOn(static_cast<std::size_t>(UserMgr::Singleton->_CurrentCharIndex));
}

void CharListUI::BuildList() {
    GameObject* list = _CharList.Get();
    if (list == nullptr) return;
    const auto owned = static_cast<std::int32_t>(OwnedCount());
    for (std::int32_t i = 0; i < _CharListCount; ++i) {
        GameObject* slot = data::SimpleScript::MakeObjectWithParent("UI/ShopUI/CharSlot", list);
        if (slot == nullptr) return;
        if (auto* character = slot->GetComponent<CharSlot>())
            character->SetSlot(field::CharCode(i + 1), i, owned < i);
    }
}

std::optional<std::size_t> CharListUI::Centered() const {
    return ScreenElements::CenteredIndex(_CharList);
}

void CharListUI::Update() {
    const GameObject* centred = ScreenElements::CenteredSlot(_CharList);
    // Runs every frame, so it returns early while the same slot stays centred. _Shown starts
    // empty, so the first centred slot counts as a change.
    if (centred == nullptr || Centered() == _Shown) return;
    _Shown = Centered();
    // The slot object's name serves as the character code here, with CharSlot::kHidden marking a
    // hidden slot.
    _CenterCharCode = centred->Name();
    ShowPanels();
}

void CharListUI::ShowPanels() {
    ++_Refreshes;
    const bool hidden = _CenterCharCode == CharSlot::kHidden;
    // _Shown is dereferenced without a check, so this method may only be called after Update has
    // set it.
    const bool owned = !hidden && *_Shown < OwnedCount();
    ScreenElements::SetActive(_NoUI, hidden);
    ScreenElements::SetActive(_EquipUI, owned);
    // The three conditions exclude each other, so exactly one of the panels is active.
    ScreenElements::SetActive(_BuyUI, !hidden && !owned);
    const data::Player_DBRow* row =
        hidden ? nullptr : data::G2U::_Player_DB->GetRow(_CenterCharCode);
    if (row == nullptr) {
        Show(_MiningSpeedLabel, _MiningProgress, "???", 0.0f);
        Show(_MoveSpeedLabel, _MoveSpeedProgress, "???", 0.0f);
        return;
    }
    Show(_MiningSpeedLabel, _MiningProgress, OneDecimal(row->_Mining_Speed),
         row->_Mining_Speed / kFullMiningSpeed);
    Show(_MoveSpeedLabel, _MoveSpeedProgress, OneDecimal(row->_Move_Speed),
         row->_Move_Speed / kFullMoveSpeed);
    _BuyCost = row->_Cost;
    if (platform::Label* cost = _BuyCostLabel.Get())
        cost->SetText(MyUtil::ConvertDoubleToCommaStr(_BuyCost, data::MyNumType::NoPoint));
}

void CharListUI::TouchBuy() {
    const std::optional<std::size_t> position = Centered();
    UserMgr& profile = *UserMgr::Singleton;
    // Only the position right after the owned ones can be bought. This keeps the profile's list in
    // slot order, with no gaps.
    if (gameObject().IsDestroying() || !position || *position != OwnedCount() ||
        _CenterCharCode == CharSlot::kHidden)
        return;
    // Payment comes after every other check, and a refusal returns before this method changes the
    // list.
    if (!profile.SubCrystal(_BuyCost)) return;
    engine().Sound().Play("Level_Up_01");
    data::MyCharData bought;
    bought._CharCode = _CenterCharCode;
    bought._BuffData = MyUtil::MakeRandomBuffData();
    // The new entry lands at index *position, which was the list's length until now; the current
    // index is set to it below.
    profile._CharDataList.push_back(bought);
    ScreenElements::Reload(gameObject(), kPath);
    profile._CurrentCharIndex = static_cast<std::int32_t>(*position);
    EquipTarget::ReplaceCharacter();
}

void CharListUI::TouchEquip() {
    const std::optional<std::size_t> position = Centered();
    if (gameObject().IsDestroying() || !position || *position >= OwnedCount()) return;
    // ReplaceCharacter takes no argument, so the choice has to be in the profile before the call.
    UserMgr::Singleton->_CurrentCharIndex = static_cast<std::int32_t>(*position);
    EquipTarget::ReplaceCharacter();
    engine().GetWorld().Destroy(gameObject());
    ScreenElements::Flash();
    engine().Sound().Play("Equip_Item_01");
}

void CharListUI::TouchBuffResetBtn() {
    if (gameObject().IsDestroying()) return;
    engine().Sound().Play("Level_Up_01");
    UserMgr& profile = *UserMgr::Singleton;
    // The total for all owned characters is taken once, and then each gets its own random draw.
    if (!profile.SubCrystal(_BuffResetCost)) return;
    for (data::MyCharData& character : profile._CharDataList)
        character._BuffData = MyUtil::MakeRandomBuffData();
    ScreenElements::Reload(gameObject(), kPath);
    MyUtil::ShowAlertUI(data::MyAlertType::Normal, "CharBuff_01");
    // Done after the new buffs are stored, and skipped when there is no BuffMgr.
    if (field::BuffMgr* buffs = field::BuffMgr::Singleton) buffs->ReloadBuff();
}

void CharListUI::TouchClose() { engine().GetWorld().Destroy(gameObject()); }

void CharListUI::OnDestroy() {
    // The handlers above make no save call of their own, so this covers every way the screen can
    // go, equipping included. The profile may already be gone by then, hence the null check.
    if (UserMgr* profile = UserMgr::Singleton) profile->SaveUserData();
}

}  // namespace dravel::shop
