// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/CrystalExchangeUI.h"

#include <cmath>
#include <string>

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenKit.h"
#include "ui/ValueLabel.h"

namespace dravel::market {
namespace {

using data::MyExchangeMode;
using data::MyNumType;
using data::MyUtil;
using data::UserMgr;

// Beyond this a crystal count is no longer a whole number in a double.
constexpr double kMaxCrystals = 9.0e15;

// A count worked out in floating point, cut toward zero; 0 when it is not a
// finite number within the crystal range.
std::int64_t WholeCrystals(double value) {
    // Has to come before the cast, since converting a double that does not fit the integer type is
    // undefined. It also catches the infinity or NaN of a division by a zero rate. A value of 3.9
    // gives 3.
    if (!std::isfinite(value) || value < 0.0 || value > kMaxCrystals) return 0;
    return static_cast<std::int64_t>(value);
}

}  // namespace

void CrystalExchangeUI::Awake() {
    ExchangeScreen::Awake();
    _MoneyUI = gameObject().Find("UI/Money");
    _CrystalUI = gameObject().Find("UI/Crystal");
    _Money = LabelAt("UI/Money/Money");
    _Crystal = LabelAt("UI/Crystal/Crystal");
    _ExchangeLabel = LabelAt("UI/Exchange/ExchangeValue");
}

// Opens the screen for one mode with an amount of 0. The rate has to be stored before ShowMoney
// and SetMaxValueCount, which calculate with it, and the mode has to be settled before the steps
// that branch on it.
void CrystalExchangeUI::SetExchangeType(MyExchangeMode mode, double exchangeRate) {
    Open(mode);
    _ExchangeRate = exchangeRate;
    ShowMoney(0);
    ShowCrystal(0);
    ShowCharge();
    SetMaxValueCount();
    ShowTitle();
    ChangeUI();
    ShowChargeInfo();
    if (platform::Label* label = _ExchangeLabel.Get())
        label->SetText(MyUtil::ConvertDoubleToCommaStr(_ExchangeRate, MyNumType::Money));
}

// The most that can be traded: the whole holding when selling, or what the money buys when buying,
// so 10,000 at a rate of 3,000 gives 3. It is worked out only when the screen is opened.
void CrystalExchangeUI::SetMaxValueCount() {
    const UserMgr& user = *UserMgr::Singleton;
    _MaxValue = _ExchangeMode == MyExchangeMode::Sell ? user._Crystal
                                                      : WholeCrystals(user._Money / _ExchangeRate);
}

void CrystalExchangeUI::ChangeSlider() {
    const platform::Slider* slider = _Slider.Get();
    const float value = slider != nullptr ? slider->Value() : 0.0f;
    // The slider's value is a fraction of _MaxValue, cut to whole crystals: 0.5 of 7 is 3.5 and
    // gives 3. Without a slider the amount is 0.
    _CurrentValue = WholeCrystals(value * static_cast<float>(_MaxValue));
    ShowMoney(_CurrentValue);
    ShowCrystal(_CurrentValue);
    ShowCharge();
}

// Sets the figures that Done later books, besides showing them. Selling 10 crystals at 5,000 with
// a _SellCharge of 0.1 makes 50,000 gross, a charge of 5,000 and a _ChangeMoney of 45,000; buying
// them costs the full 50,000.
void CrystalExchangeUI::ShowMoney(std::int64_t value) {
    const double gross = _ExchangeRate * static_cast<double>(value);
    _CurrentCharge = 0.0;
    if (_ExchangeMode == MyExchangeMode::Sell && value > 0) _CurrentCharge = gross * _SellCharge;
    _ChangeMoney = gross - _CurrentCharge;
    if (platform::Label* label = _Money.Get())
        label->SetText(MyUtil::ConvertDoubleToCommaStr(_ChangeMoney, MyNumType::Money));
}

// The label shows the amount being traded, while _DoneCrystal keeps the count after the trade:
// selling 5 out of 20 shows 5 and keeps 15.
void CrystalExchangeUI::ShowCrystal(std::int64_t value) {
    const std::int64_t crystals = UserMgr::Singleton->_Crystal;
    _DoneCrystal = _ExchangeMode == MyExchangeMode::Sell ? crystals - value : crystals + value;
    if (platform::Label* label = _Crystal.Get())
        label->SetText(ui::ValueLabel::Counted(static_cast<double>(value), MyNumType::NoPoint,
                                               ui::kCrystalCount));
}

void CrystalExchangeUI::ShowTitle() {
    const std::string_view mode = platform::EnumToName(_ExchangeMode).value_or("");
    ui::ScreenKit::ShowOnly(gameObject().Find("UI/Title"), mode);
}

void CrystalExchangeUI::ChangeUI() {
    // Only a sale moves the two blocks, putting crystals above money; a purchase uses the places
    // the scene gives them.
    if (_ExchangeMode != MyExchangeMode::Sell) return;
    Place("UI/Money", {0.0f, -100.0f, 0.0f});
    Place("UI/Crystal", {0.0f, 100.0f, 0.0f});
}

// Books the trade from the figures that the last slider change left in _ChangeMoney and
// _DoneCrystal; nothing is worked out again from the slider.
void CrystalExchangeUI::Done() {
    // Ignores a press that arrives while the screen is already being destroyed, so it cannot book
    // the trade again.
    if (gameObject().IsDestroying()) return;
    if (_CurrentValue == 0) {
        Refuse(_ExchangeMode == MyExchangeMode::Buy ? "Exchange_Err_01" : "Exchange_Err_02");
        return;
    }
    UserMgr& user = *UserMgr::Singleton;
    const double money = _ExchangeMode == MyExchangeMode::Sell ? user._Money + _ChangeMoney
                                                               : user._Money - _ChangeMoney;
    // Checked before the first write, so a refused trade leaves both money and crystals as they
    // were.
    if (!std::isfinite(money) || !std::isfinite(_ExchangeRate) || _ExchangeRate <= 0.0) {
        Refuse("Exchange_Err_04");
        return;
    }
    user._Money = money;
    engine().Sound().Play("GetCoin");
    user._Crystal = _DoneCrystal;
    // Comes last, when both balances are already written.
    FinishTrade();
}

}  // namespace dravel::market
