// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/PickaxeUI.h"

#include <algorithm>
#include <cstdio>

#include "data/G2U.h"
#include "data/MySystemAlertData.h"
#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "field/PercentText.h"
#include "field/RowCode.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/ui/CenterList.h"
#include "shop/EnchantEffectUI.h"
#include "shop/EquipTarget.h"
#include "shop/PickaxeSlot.h"
#include "shop/ScreenElements.h"

namespace dravel::shop {
namespace {

using data::MyUtil;
using data::UserMgr;
using platform::GameObject;

// Runs the pickaxe shop around the slot in the centre of its list. Update reads that slot on each
// frame, and ShowPanels picks the panel and stores the price, enchant cost and chance that the
// touch handlers later use. A slot's position in the list is also its index in the profile's
// pickaxe list, so the handlers find the record by position. They change the profile and then
// reload or close the screen, and OnDestroy saves.
constexpr float kFullMiningPower = 15.0f;
constexpr std::int32_t kMaxAlertId = 2147483646;

std::string Whole(double value) {
    return MyUtil::ConvertDoubleToCommaStr(value, data::MyNumType::NoPoint);
}

std::string TwoDecimals(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// An element missing from the screen is skipped, so the callers need no checks of their own.
void SetText(const platform::ComponentRef<platform::Label>& label, std::string text) {
    if (platform::Label* target = label.Get()) target->SetText(std::move(text));
}

void SetValue(const platform::ComponentRef<platform::ProgressBar>& bar, float value) {
    if (platform::ProgressBar* target = bar.Get()) target->SetValue(value);
}

// The step of the enchant lists an enchant count uses: past their end, the last.
std::size_t EnchantStep(const data::Player_DBRow& row, std::int32_t enchantCount) {
    // The max keeps an empty list from wrapping below zero. With 10 steps the last is 9, so a
    // count of 4 uses step 4 and a count of 12 uses step 9; a negative count uses step 0.
    const std::size_t last = std::max<std::size_t>(row._Enchant_Probability.size(), 1) - 1;
    return std::min(static_cast<std::size_t>(std::max(enchantCount, 0)), last);
}

// The step comes from the probability list, and the cost list may be shorter, so it is limited
// again by the list's own length. An empty list gives 0.
std::int32_t StepValue(const std::vector<std::int32_t>& list, std::size_t step) {
    if (list.empty()) return 0;
    return list[std::min(step, list.size() - 1)];
}

}  // namespace

void PickaxeUI::Awake() {
    const GameObject& self = gameObject();
    _MaxPickaxeCount = field::CountRows("Pickaxe_");
    _List = self.Find("TopUI/Panel/List");
    _BuyUI = self.Find("UI/Buy");
    _EnchantUI = self.Find("UI/Enchant");
    _NoUI = self.Find("UI/NO");
    _BuyCostLabel = ScreenElements::At<platform::Label>(self, "UI/Buy/Cost");
    _EnchantCostLabel = ScreenElements::At<platform::Label>(self, "UI/Enchant/Cost");
    _Enchant_Probability_Label = ScreenElements::At<platform::Label>(self, "UI/Enchant/Percent");
    _EnchantWarning = self.Find("UI/Enchant/Warning");
    _DurabilityLabel = ScreenElements::At<platform::Label>(self, "UI/Enchant/Durability");
    _DurabilityProgress = ScreenElements::At<platform::ProgressBar>(self, "UI/Enchant/Progress");
    _DurabiliyuDetailLabel =
        ScreenElements::At<platform::Label>(self, "UI/Enchant/DurabilityDetail");
    _MiningPowerLabel = ScreenElements::At<platform::Label>(self, "UI/MiningPower");
    _MiningProgress = ScreenElements::At<platform::ProgressBar>(self, "UI/Progress");
}

void PickaxeUI::Start() {
    engine().Sound().Play("Open_UI_01");
    // The slots must exist before the list can be centred on the current pickaxe.
    BuildList();
    if (platform::CenterList* list = ScreenElements::List(_List))
        list->CenterOn(static_cast<std::size_t>(UserMgr::Singleton->_CurrentPickaxeIndex));
}

void PickaxeUI::BuildList() {
    GameObject* list = _List.Get();
    if (list == nullptr) return;
    const auto owned = static_cast<std::int32_t>(UserMgr::Singleton->_PickaxeDataList.size());
    for (std::int32_t i = 0; i < _MaxPickaxeCount; ++i) {
        GameObject* slot = data::SimpleScript::MakeObjectWithParent("UI/ShopUI/PickaxeSlot", list);
        if (slot == nullptr) return;
        if (auto* pickaxe = slot->GetComponent<PickaxeSlot>())
            pickaxe->SetSlot(field::PickaxeCode(i + 1), owned < i);
    }
}

std::optional<std::size_t> PickaxeUI::Centered() const {
    return ScreenElements::CenteredIndex(_List);
}

// While no slot is centred, the panels, the code and the stored costs keep their last values.
void PickaxeUI::Update() {
    const GameObject* centred = ScreenElements::CenteredSlot(_List);
    if (centred == nullptr) return;
    _CenterPickaxeCode = centred->Name();
    ShowPanels();
}

void PickaxeUI::ShowPanels() {
    const std::optional<std::size_t> position = Centered();
    // "Hide" is the name PickaxeSlot gives a slot the player may not see yet. A missing position
    // counts as hidden too, so the position is read below only when there is one.
    const bool hidden = _CenterPickaxeCode == PickaxeSlot::kHidden || !position;
    // Owned pickaxes fill the front of the list: with 3 owned, positions 0 to 2 are owned and
    // position 3 is for sale.
    const bool owned = !hidden && *position < UserMgr::Singleton->_PickaxeDataList.size();
    ScreenElements::SetActive(_NoUI, hidden);
    ScreenElements::SetActive(_EnchantUI, owned);
    ScreenElements::SetActive(_BuyUI, !hidden && !owned);
    if (hidden) {
        SetText(_MiningPowerLabel, "???");
        SetValue(_MiningProgress, 0.0f);
    } else if (owned) {
        ShowOwned(_CenterPickaxeCode);
    } else {
        ShowForSale(_CenterPickaxeCode);
    }
}

void PickaxeUI::ShowOwned(const std::string& code) {
    const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(code);
    const data::MyPickaxeData* record = MyUtil::GetMyPickaxeData(code);
    // Cost and chance need both the table row and the owned record; without either, the panel is
    // left as it was.
    if (row == nullptr || record == nullptr) return;
    ShowDurability(record->_Durability, row->_Durability);
    const std::size_t step = EnchantStep(*row, record->_EnchantCount);
    // Kept in members because TouchEnchant charges and rolls with exactly the values last shown.
    _EnchantCost = StepValue(row->_Enchant_Cost, step);
    _Enchant_Probability = StepValue(row->_Enchant_Probability, step);
    SetText(_EnchantCostLabel, Whole(_EnchantCost));
    SetText(_Enchant_Probability_Label, Whole(_Enchant_Probability) + "%");
    // Lit on the last step: with 10 steps that is step 9 and every count beyond it. TouchEnchant
    // also reads this object's state to decide whether a failure costs an enchant.
    ScreenElements::SetActive(_EnchantWarning, step + 1 >= row->_Enchant_Probability.size());
    ShowMiningPower(MyUtil::GetMiningPower(code));
}

void PickaxeUI::ShowDurability(std::int32_t durability, std::int32_t full) {
    // A durability of -1 means unlimited. It is handled before the division, which would clamp it
    // to an empty bar.
    if (durability == -1) {
        SetText(_DurabilityLabel, MyUtil::GetLocalizeTextWithKey("No_Durability_01"));
        SetText(_DurabiliyuDetailLabel, "Infinity");
        SetValue(_DurabilityProgress, 1.0f);
        return;
    }
    // A full value of zero gives an empty bar instead of a division by zero, and a durability
    // above the full value stops at 1. For example, 30 of 120 gives 0.25.
    const float value = std::clamp(
        full > 0 ? static_cast<float>(durability) / static_cast<float>(full) : 0.0f, 0.0f, 1.0f);
    SetValue(_DurabilityProgress, value);
    SetText(_DurabilityLabel, field::PercentText(value));
    SetText(_DurabiliyuDetailLabel, Whole(durability));
}

void PickaxeUI::ShowForSale(const std::string& code) {
    const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(code);
    if (row == nullptr) return;
    // TouchBuy charges this stored price.
    _BuyCost = row->_Cost;
    SetText(_BuyCostLabel, Whole(_BuyCost));
    ShowMiningPower(row->_Mining_Power);
}

void PickaxeUI::ShowMiningPower(float power) {
    SetText(_MiningPowerLabel, TwoDecimals(static_cast<double>(power) * 10.0));
    SetValue(_MiningProgress, std::clamp(power / kFullMiningPower, 0.0f, 1.0f));
}

void PickaxeUI::TouchBuy() {
    const std::optional<std::size_t> position = Centered();
    if (gameObject().IsDestroying() || !position || _CenterPickaxeCode == PickaxeSlot::kHidden)
        return;
    UserMgr& profile = *UserMgr::Singleton;
    // Only the pickaxe right after the owned ones can be bought. This keeps the owned list in slot
    // order, on which all lookups by position rest.
    if (*position != profile._PickaxeDataList.size()) return;
    const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(_CenterPickaxeCode);
    // The payment is the last check, so a missing row costs nothing. Nothing is added when
    // SubCrystal refuses.
    if (row == nullptr || !profile.SubCrystal(_BuyCost)) return;
    engine().Sound().Play("Level_Up_01");
    data::MyPickaxeData bought;
    bought._PickaxeCode = _CenterPickaxeCode;
    bought._Durability = row->_Durability;
    profile._PickaxeDataList.push_back(bought);
    // The new record was appended at the end, and its index equals the position because of the
    // check above.
    profile._CurrentPickaxeIndex = static_cast<std::int32_t>(*position);
    EquipTarget::EquipPickaxe(_CenterPickaxeCode);
    ScreenElements::Reload(gameObject(), kPath);
}

// Shared guard of TouchEquip and TouchEnchant: a screen already being destroyed takes no more
// touches, and the returned position is a valid index into the owned list.
std::optional<std::size_t> PickaxeUI::OwnedCentered() const {
    const std::optional<std::size_t> position = Centered();
    if (gameObject().IsDestroying() || !position ||
        *position >= UserMgr::Singleton->_PickaxeDataList.size())
        return std::nullopt;
    return position;
}

void PickaxeUI::TouchEquip() {
    const std::optional<std::size_t> position = OwnedCentered();
    if (!position) return;
    UserMgr& profile = *UserMgr::Singleton;
    // Only zero is worn out; the unlimited value -1 passes.
    if (profile._PickaxeDataList[*position]._Durability == 0) {
        MyUtil::ShowAlertUI(data::MyAlertType::Red, "No_Durability_02");
        return;
    }
    engine().Sound().Play("Equip_Item_01");
    profile._CurrentPickaxeIndex = static_cast<std::int32_t>(*position);
    EquipTarget::EquipPickaxe(_CenterPickaxeCode);
    ScreenElements::Reload(gameObject(), kPath);
}

void PickaxeUI::TouchEnchant() {
    const std::optional<std::size_t> position = OwnedCentered();
    if (!position) return;
    UserMgr& profile = *UserMgr::Singleton;
    // Paid before the roll, so a failed enchant costs the same as a successful one.
    if (!profile.SubCrystal(_EnchantCost)) return;
    // The only roll. The effect screen receives its result and just plays it, and the record below
    // changes even if that screen cannot be made.
    const bool success = data::SimpleScript::CheckProbability(_Enchant_Probability);
    if (GameObject* result =
            data::SimpleScript::MakeObjectWithParent(EnchantEffectUI::kPath, MyUtil::GetMainUI())) {
        if (auto* effect = result->GetComponent<EnchantEffectUI>())
            effect->SetPickaxeCode(_CenterPickaxeCode, success);
    }
    // A reference into the profile's list, so the changes below reach the saved data; nothing may
    // be added to or removed from the list while it is in use.
    data::MyPickaxeData& record = profile._PickaxeDataList[*position];
    const GameObject* warning = _EnchantWarning.Get();
    if (success) {
        ++record._EnchantCount;
        const data::Player_DBRow* row = data::G2U::_Player_DB->GetRow(record._PickaxeCode);
        data::MySystemAlertData alert;
        alert.ID = engine().GetRandom().Range(0, kMaxAlertId);
        alert.Nick = profile._Nick.value_or("");
        alert.Text = MyUtil::GetLocalizeTextWithKey(
            "SystemAlert_02", MyUtil::GetLocalizeTextWithKey(row != nullptr ? row->_Name : ""),
            "+" + Whole(record._EnchantCount));
        // The announcement is made after the count went up, so it names the new enchant.
        MyUtil::SetSystemAlert(alert);
    } else if (warning != nullptr && warning->ActiveSelf()) {
        // A single-step list would otherwise take the count below zero.
        record._EnchantCount = std::max(record._EnchantCount - 1, 0);
    }
    // Comes after the record has changed, since OnDestroy saves the profile. The effect screen
    // opens the shop again when it is done.
    engine().GetWorld().Destroy(gameObject());
}

void PickaxeUI::TouchClose() { engine().GetWorld().Destroy(gameObject()); }

void PickaxeUI::OnDestroy() {
    // The profile may already be gone when the screen is destroyed, so the pointer is checked.
    if (UserMgr* profile = UserMgr::Singleton) profile->SaveUserData();
}

}  // namespace dravel::shop
