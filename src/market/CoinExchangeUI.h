// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Buys or sells one coin for money at the current market price. The slider
// runs from nothing to what the player can trade; Done re-prices the amount
// at the price of that moment and books the trade: the money, the holding and
// the purchase total and count behind the average purchase price, and for a
// sale today's margin, broadcast as a system alert. A trade whose price or
// result is not a finite number (no price, an infinite average) is refused
// and changes nothing.

#include "data/MyEnums.h"
#include "market/ExchangeScreen.h"
#include "platform/ui/Label.h"

namespace dravel::market {

class CoinExchangeUI : public ExchangeScreen {
  public:
    data::MyCoinType _CoinType = data::MyCoinType::BTC;
    // Price of one coin in money, and the average purchase price (NaN with
    // no purchase history, infinite when only the count is 0).
    double _ExchangeRate = 0.0;
    double _PurchaseExchangeRate = 0.0;
    double _CurrentMoney = 0.0;  // at opening
    double _CurrentCoin = 0.0;   // at opening
    double _MaxCoin = 0.0;
    double _ChangeCoin = 0.0;
    // Money to pay (Buy) or to receive after the charge (Sell).
    double _ChangeMoney = 0.0;
    // Market value of _ChangeCoin before any charge.
    double _Purchase_Price = 0.0;
    // The part of a sale counted against purchased coins.
    double _TradeCoin = 0.0;

    platform::ComponentRef<platform::Label> _ExchangeRateLabel;  // "UI/Exchange/ExchangeValue"
    platform::ComponentRef<platform::Label> _MoneyLabel;         // "UI/MoneyUI/Money"
    platform::ComponentRef<platform::Label> _CoinLabel;          // "UI/CoinUI/Coin"
    platform::ObjectRef _CoinObj;                                // "UI/CoinUI/CoinObj"
    platform::ObjectRef _Title;                                  // "UI/Title"

    void Awake() override;
    void SetExchangeUI(data::MyExchangeMode mode, data::MyCoinType coinType);
    void ChangeSlider() override;
    void TouchDone();

    // The sale charge: rounded to 3 decimals, halves to the even neighbour.
    static double RoundCharge(double charge);

  private:
    void SetExchangeRate();
    void SetCurrentMoneyCount();
    void SetMaxValue();
    void ShowMoney(double value);
    void ShowCoin(double value);
    void ShowTitle();
    void ShowIcon();
    void ChangeSlot();
    // Books a sale or a purchase; false, with nothing changed, when a
    // resulting value would not be a finite number.
    bool Sell();
    bool Buy();
    void SetMargin(double margin);
};

}  // namespace dravel::market
