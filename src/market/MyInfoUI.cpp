// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/MyInfoUI.h"

#include <array>

#include "data/MyUtil.h"
#include "data/SimpleScript.h"
#include "data/UserMgr.h"
#include "market/CoinInfoSlot.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenKit.h"
#include "ui/ValueLabel.h"

namespace dravel::market {
namespace {

using data::MyCoinType;
using data::MyNumType;
using data::MyUtil;
using ui::ScreenKit;

// Fills the player-info screen from the profile. Awake finds the labels and the grid; Start
// launches the Refresh loop, adds a row for each entry of kRows and writes the remaining figures.
// Only the total is polled, so later changes to money, crystals or margin do not reach their
// labels through this code.
constexpr double kRefreshSeconds = 0.5;
constexpr glm::vec4 kRed{1.0f, 0.25f, 0.2f, 1.0f};
// Rows are created in this order, and each is told its coin by SetCoinInfoSlot.
constexpr std::array<MyCoinType, 4> kRows{MyCoinType::BTC, MyCoinType::ETH, MyCoinType::ETC,
                                          MyCoinType::XRP};

}  // namespace

void MyInfoUI::Awake() {
    const platform::GameObject& self = gameObject();
    _CoinList = ScreenKit::Find<platform::Grid>(self, "UI/CoinList/CoinPanel/Grid");
    _TotalMoney = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "UI/TotalMoney/Value"));
    _Money = ScreenKit::Find<platform::Label>(self, "UI/Money/Value");
    _Cash = ScreenKit::Find<platform::Label>(self, "UI/Crystal/Value");
    _TodayMagin = ScreenKit::Find<platform::Label>(self, "UI/TodayMargin/Value");
}

void MyInfoUI::Start() {
    engine().Sound().Play("Open_UI_01");
    StartRoutine("Refresh", Refresh());
    if (platform::Grid* grid = _CoinList.Get()) {
        for (const MyCoinType coin : kRows) {
            platform::GameObject* row = data::SimpleScript::MakeObjectWithParent(
                "UI/MyInfoUI/CoinInfoSlot", &grid->gameObject());
            // A row that could not be made, or that lacks its script, is passed over and the
            // others still appear.
            if (auto* slot = row != nullptr ? row->GetComponent<CoinInfoSlot>() : nullptr)
                slot->SetCoinInfoSlot(coin);
        }
        // Laid out once, after the loop has added the last row.
        grid->Reposition();
    }
    // Start needs a live UserMgr, as the pointer is used without a test.
    const data::UserMgr& user = *data::UserMgr::Singleton;
    if (platform::Label* money = _Money.Get())
        money->SetText(MyUtil::ConvertDoubleToCommaStr(user._Money, MyNumType::Money));
    if (platform::Label* crystals = _Cash.Get())
        crystals->SetText(ui::ValueLabel::Counted(static_cast<double>(user._Crystal),
                                                  MyNumType::NoPoint, ui::kCrystalCount));
    if (platform::Label* margin = _TodayMagin.Get()) {
        margin->SetText(MyUtil::ConvertDoubleToCommaStr(user._TodayMargin, MyNumType::Money));
        // Only a margin below zero turns red; exactly 0 stays white.
        margin->SetColor(user._TodayMargin < 0.0 ? kRed : ScreenKit::kWhite);
    }
}

// Never ends by itself: it shows the total at once and then again after each wait.
platform::Routine MyInfoUI::Refresh() {
    for (;;) {
        _TotalMoney.Show(MyUtil::GetTotalMoney(), MyNumType::Money);
        co_await platform::WaitSeconds(kRefreshSeconds);
    }
}

}  // namespace dravel::market
