// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/CoinExchangeUI.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "data/MainSceneLink.h"
#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "online/SystemAlertSender.h"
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

// Prices, shows and books one trade between money and a coin. SetExchangeUI loads the rate, the
// balances and the largest amount; a slider move then derives the coin amount, its market value,
// the charge and the money, and keeps them in fields. TouchDone repeats that at the current price,
// and Sell or Buy books the fields into the UserMgr singleton, which must exist. AllFinite is the
// last check before booking, so that infinities and NaNs from a division by zero do not reach the
// balances.
bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::string_view NameOf(data::MyCoinType coin) { return platform::EnumToName(coin).value_or(""); }

}  // namespace

void CoinExchangeUI::Awake() {
    ExchangeScreen::Awake();
    _ExchangeRateLabel = LabelAt("UI/Exchange/ExchangeValue");
    _MoneyLabel = LabelAt("UI/MoneyUI/Money");
    _CoinLabel = LabelAt("UI/CoinUI/Coin");
    _CoinObj = gameObject().Find("UI/CoinUI/CoinObj");
    _Title = gameObject().Find("UI/Title");
}

void CoinExchangeUI::SetExchangeUI(MyExchangeMode mode, data::MyCoinType coinType) {
    // The order matters: the rate needs the coin type, and the largest amount needs the mode, the
    // rate and the balances.
    Open(mode);
    _CoinType = coinType;
    SetExchangeRate();
    SetCurrentMoneyCount();
    SetMaxValue();
    ShowMoney(0.0);
    ShowCoin(0.0);
    ShowTitle();
    ShowIcon();
    ShowCharge();
    ChangeSlot();
    ShowChargeInfo();
}

void CoinExchangeUI::SetExchangeRate() {
    const data::MyCoinList* prices = data::MainSceneLink::coinPrices;
    _ExchangeRate = prices != nullptr ? prices->Holding(_CoinType) : 0.0;
    const data::MyCoinList& coins = UserMgr::Singleton->_CoinList;
    _PurchaseExchangeRate = coins.PurchasePrice(_CoinType) / coins.PurchaseCount(_CoinType);
    if (platform::Label* label = _ExchangeRateLabel.Get())
        label->SetText(MyUtil::ConvertDoubleToCommaStr(_ExchangeRate, MyNumType::NoPoint));
}

void CoinExchangeUI::SetCurrentMoneyCount() {
    const UserMgr& user = *UserMgr::Singleton;
    _CurrentMoney = user._Money;
    _CurrentCoin = user._CoinList.Holding(_CoinType);
}

void CoinExchangeUI::SetMaxValue() {
    // A sale is limited by the coins held, a purchase by the money: 1000 at a price of 250 allows
    // 4 coins. A price of 0 makes this infinite or NaN, which TouchDone catches by testing the
    // price.
    _MaxCoin = _ExchangeMode == MyExchangeMode::Sell ? _CurrentCoin
                                                     : std::max(_CurrentMoney / _ExchangeRate, 0.0);
}

void CoinExchangeUI::ChangeSlider() {
    const platform::Slider* slider = _Slider.Get();
    _ChangeCoin = _MaxCoin * (slider != nullptr ? slider->Value() : 0.0f);
    _ChangeCoin = std::min(_ChangeCoin, _MaxCoin);
    ShowCoin(_ChangeCoin);
    ShowCharge();
    ShowMoney(_ChangeCoin);
}

// Scaling by 1000 turns the third decimal into the unit digit: 0.0625 becomes 62.5 and rounds to
// 0.062, while 0.1875 becomes 187.5 and rounds to 0.188.
double CoinExchangeUI::RoundCharge(double charge) {
    // The default rounding mode sends halves to the even neighbour.
    return std::nearbyint(charge * 1000.0) / 1000.0;
}

void CoinExchangeUI::ShowCoin(double value) {
    _Purchase_Price = value * _ExchangeRate;
    if (platform::Label* label = _CoinLabel.Get())
        label->SetText(ui::ValueLabel::Counted(value, MyNumType::Coin,
                                               ui::ValueLabel::CoinCount(_CoinType)));
}

void CoinExchangeUI::ShowMoney(double value) {
    _ChangeMoney = value * _ExchangeRate;
    _CurrentCharge = 0.0;
    if (_ExchangeMode == MyExchangeMode::Sell && value > 0.0) {
        // The charge comes off the proceeds: 2 coins at 100 with a _SellCharge of 0.01 bring 200,
        // less 2, so 198. Sell later takes the same charge off the margin.
        _CurrentCharge = RoundCharge(_ChangeMoney * _SellCharge);
        _ChangeMoney -= _CurrentCharge;
    }
    if (platform::Label* label = _MoneyLabel.Get())
        label->SetText(MyUtil::ConvertDoubleToCommaStr(_ChangeMoney, MyNumType::Money));
}

void CoinExchangeUI::ShowTitle() {
    platform::GameObject* title = _Title.Get();
    const std::string_view mode = platform::EnumToName(_ExchangeMode).value_or("");
    ui::ScreenKit::ShowOnly(title, mode);
    if (title != nullptr) ui::ScreenKit::ShowOnly(title->Find(mode), NameOf(_CoinType));
}

void CoinExchangeUI::ShowIcon() { ui::ScreenKit::ShowOnly(_CoinObj.Get(), NameOf(_CoinType)); }

void CoinExchangeUI::ChangeSlot() {
    if (_ExchangeMode != MyExchangeMode::Sell) return;
    Place("UI/CoinUI", {0.0f, 100.0f, 0.0f});
    Place("UI/MoneyUI", {0.0f, -100.0f, 0.0f});
}

void CoinExchangeUI::TouchDone() {
    if (gameObject().IsDestroying()) return;
    if (_ChangeCoin <= 0.0 ||
        MyUtil::ConvertDoubleToCommaStr(_ChangeMoney, MyNumType::Money) == "0") {
        Refuse("Exchange_Err_04");
        return;
    }
    // The slider's place is kept and the amount worked out afresh. At half of 1000 money, a price
    // rising from 250 to 500 turns 2 coins into 1, still for 500.
    SetExchangeRate();
    SetMaxValue();
    ChangeSlider();
    // A price that is gone or not a number trades nothing.
    const bool priced = std::isfinite(_ExchangeRate) && _ExchangeRate > 0.0;
    if (!priced || !(_ExchangeMode == MyExchangeMode::Sell ? Sell() : Buy())) {
        Refuse("Exchange_Err_04");
        return;
    }
    engine().Sound().Play("GetCoin");
    FinishTrade();
}

bool CoinExchangeUI::Sell() {
    UserMgr& user = *UserMgr::Singleton;
    // These are references into the player's own list, so new values are worked out in locals and
    // written only after the check below.
    double& holding = user._CoinList.Holding(_CoinType);
    double& total = user._CoinList.PurchasePrice(_CoinType);
    double& count = user._CoinList.PurchaseCount(_CoinType);
    const double money = std::max(user._Money + _ChangeMoney, 0.0);
    const double tradeCoin = std::min(_ChangeCoin, count);
    const double newHolding = std::max(holding - _ChangeCoin, 0.0);
    double newTotal = std::max(total - _Purchase_Price, 0.0);
    double newCount = std::max(count - _ChangeCoin, 0.0);
    // With no coins left the purchase record is cleared, so an old remainder cannot distort the
    // next average.
    if (newHolding == 0.0) newTotal = newCount = 0.0;
    // Only purchased coins earn a margin. Selling 6 when 4 were bought at an average of 100 and
    // the price is 150 counts 4: 600 - 400 = 200, before the charge.
    double margin = _ExchangeRate * tradeCoin - _PurchaseExchangeRate * tradeCoin;
    // With a purchase count of 0 the average is NaN or infinite and tradeCoin is 0, so the product
    // is NaN. Such a sale books no gain or loss but the charge.
    if (std::isnan(margin)) margin = 0.0;
    margin -= _CurrentCharge;
    if (!AllFinite({money, newHolding, newTotal, newCount, margin, user._TodayMargin + margin}))
        return false;
    user._Money = money;
    _TradeCoin = tradeCoin;
    holding = newHolding;
    total = newTotal;
    count = newCount;
    SetMargin(margin);
    return true;
}

bool CoinExchangeUI::Buy() {
    UserMgr& user = *UserMgr::Singleton;
    double& holding = user._CoinList.Holding(_CoinType);
    double& total = user._CoinList.PurchasePrice(_CoinType);
    double& count = user._CoinList.PurchaseCount(_CoinType);
    const double money = std::max(user._Money - _ChangeMoney, 0.0);
    if (!AllFinite({money, holding + _ChangeCoin, total + _Purchase_Price, count + _ChangeCoin}))
        return false;
    user._Money = money;
    holding += _ChangeCoin;
    // Cost and count grow together, which moves the average: 2 coins for 200 plus 2 more for 400
    // give 600 / 4 = 150.
    total += _Purchase_Price;
    count += _ChangeCoin;
    return true;
}

void CoinExchangeUI::SetMargin(double margin) {
    UserMgr::Singleton->SetMargin(margin);
    const std::string text = MyUtil::GetLocalizeTextWithKey(
        margin >= 0.0 ? "SystemAlert_03" : "SystemAlert_04", MyUtil::GetCoinTypeName(_CoinType),
        MyUtil::ConvertDoubleToCommaStr(margin, MyNumType::Money));
    MyUtil::SetSystemAlert(online::SystemAlertSender::Compose(text));
}

}  // namespace dravel::market
