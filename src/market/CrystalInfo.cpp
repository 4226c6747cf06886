// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/CrystalInfo.h"

#include <cmath>

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "market/CrystalExchangeUI.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/ValueLabel.h"

namespace dravel::market {
namespace {

using data::MyNumType;
using data::MyUtil;

// Fills the crystal panel's labels once from the player data in Start, and on a button press opens
// the exchange screen with the rate stored at that moment. The labels are looked up by path on
// each call, and a path without a label is skipped.
void SetLabel(const platform::GameObject& root, std::string_view path, std::string text) {
    if (auto* label = ui::ScreenKit::Find<platform::Label>(root, path))
        label->SetText(std::move(text));
}

}  // namespace

void CrystalInfo::Start() {
    engine().Sound().Play("Open_UI_01");
    const data::UserMgr& user = *data::UserMgr::Singleton;
    SetLabel(gameObject(), "Money", MyUtil::ConvertDoubleToCommaStr(user._Money, MyNumType::Money));
    SetLabel(gameObject(), "Crystal",
             ui::ValueLabel::Counted(static_cast<double>(user._Crystal), MyNumType::NoPoint,
                                     ui::kCrystalCount));
    // Only the label is rounded: a rate of 5,957.6 is shown as 5,958, while TouchBtn passes on the
    // unrounded 5,957.6 for the trade.
    SetLabel(
        gameObject(), "UI/ExchangeRate",
        MyUtil::ConvertDoubleToCommaStr(std::round(user._CrystalExchangeRate), MyNumType::NoPoint));
}

void CrystalInfo::TouchBtn(const platform::GameObject& sender) {
    data::MyExchangeMode mode{};
    // The mode goes through MakeFor first and is used only if a screen came back; with no screen
    // the press does nothing.
    if (auto* exchange = ExchangeScreen::MakeFor<CrystalExchangeUI>(
            sender, "UI/ExchangeUI/CrystalExchangeUI", mode))
        exchange->SetExchangeType(mode, data::UserMgr::Singleton->_CrystalExchangeRate);
}

}  // namespace dravel::market
