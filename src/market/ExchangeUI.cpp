// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/ExchangeUI.h"

#include <optional>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "market/CoinInfo.h"
#include "online/ReviewUI.h"
#include "platform/io/EnumNames.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"

namespace dravel::market {
namespace {

// Drives the hub's tabs and the single panel below them. _InfoType names the shown tab; Start, a
// tab touch and ReloadInfo all lead to ShowUI, which builds the panel for that name under _InfoUI.
// ShowUI only adds, so the touch and the reload call ClearInfo first, or the panels would pile up.
constexpr const char* kScreen = "UI/ExchangeUI";

}  // namespace

ExchangeUI* ExchangeUI::Find() {
    const platform::GameObject* mainUI = data::MyUtil::GetMainUI();
    if (mainUI == nullptr) return nullptr;
    platform::GameObject* hub = mainUI->Find(platform::Templates::InstanceName(kScreen));
    // A hub already on its way out counts as none, so callers do not rebuild a panel inside it.
    return hub != nullptr && !hub->IsDestroying() ? hub->GetComponent<ExchangeUI>() : nullptr;
}

void ExchangeUI::Awake() {
    const platform::GameObject& self = gameObject();
    _InfoUI = self.Find("UI/Info");
    _TitleList = self.Find("UI/Title/TitlePanel/Title");
    _VObj = self.Find("UI/Title/TitlePanel/V");
    if (platform::GameObject* money = self.Find("UI/Money"))
        _CurrentMoneyLabel = money->GetComponent<platform::Label>();
}

void ExchangeUI::Start() {
    // _InfoType is static, so a hub opened later in the same run finds the last tab here and keeps
    // it.
    if (_InfoType.empty()) _InfoType = kCrystalTab;
    ShowUI();
}

void ExchangeUI::OnDestroy() {
    online::ReviewUI::CountExchangeClose();
    if (data::UserMgr* user = data::UserMgr::Singleton) user->SaveUserData();
}

void ExchangeUI::TouchTitleBtn(const platform::GameObject& sender) {
    ClearInfo();
    // The button's object name is the tab key, so it has to be kCrystalTab or the name of a
    // MyCoinType.
    _InfoType = sender.Name();
    ShowUI();
}

void ExchangeUI::ReloadInfo() {
    ClearInfo();
    ShowUI();
}

void ExchangeUI::ClearInfo() {
    platform::GameObject* info = _InfoUI.Get();
    if (info == nullptr) return;
    for (platform::GameObject* panel : info->Children()) info->GetWorld().Destroy(*panel);
}

void ExchangeUI::ShowUI() {
    if (platform::Label* money = _CurrentMoneyLabel.Get())
        money->SetText(data::MyUtil::ConvertDoubleToCommaStr(data::UserMgr::Singleton->_Money,
                                                             data::MyNumType::Money));
    // Crystal is handled before the lookup because it is a tab of its own and not looked up as a
    // coin.
    if (_InfoType == kCrystalTab) {
        data::SimpleScript::MakeObjectWithParent("UI/ExchangeUI/CrystalInfo", _InfoUI.Get());
        MarkTab(kCrystalTab);
        return;
    }
    const std::optional<data::MyCoinType> coin =
        platform::EnumFromName<data::MyCoinType>(_InfoType);
    if (!coin) {
        // Never chosen by a tab of ours; show the first one instead.
        platform::Log::Write("No exchange tab is named " + _InfoType);
        // The name has to be reset before the nested call: that call then takes the Crystal branch
        // and returns, so the recursion stops after one level.
        _InfoType = kCrystalTab;
        ShowUI();
        return;
    }
    platform::GameObject* panel =
        data::SimpleScript::MakeObjectWithParent("UI/ExchangeUI/CoinInfo", _InfoUI.Get());
    if (CoinInfo* info = panel != nullptr ? panel->GetComponent<CoinInfo>() : nullptr)
        info->SetCoinType(*coin);
    MarkTab(_InfoType);
}

void ExchangeUI::MarkTab(const std::string& name) {
    platform::GameObject* marker = _VObj.Get();
    const platform::GameObject* tabs = _TitleList.Get();
    const platform::GameObject* tab = tabs != nullptr ? tabs->Find(name) : nullptr;
    // Marker and tab have different parents, so Position is copied and not the local position.
    if (marker != nullptr && tab != nullptr)
        marker->GetTransform().SetPosition(tab->GetTransform().Position());
}

}  // namespace dravel::market
