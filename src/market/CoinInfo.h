// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The hub's panel of one coin: the holding, its value and the current price,
// refreshed every half second, the average purchase price and the unrealised
// margin of the bought coins, and the Buy and Sell buttons that open the coin
// exchange.

#include <array>
#include <glm/glm.hpp>

#include "data/MyClass.h"
#include "data/MyEnums.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "ui/ValueLabel.h"

namespace dravel::market {

class CoinInfo : public data::MyClass {
  public:
    data::MyCoinType _CoinType = data::MyCoinType::BTC;
    // The Sell button's colour for each coin, by MyCoinType.
    std::array<glm::vec4, 4> _BtnColor{};
    platform::ComponentRef<platform::Sprite> _SellBtnSprite;             // "Sell"
    platform::ObjectRef _CoinObj;                                        // "CoinObj"
    platform::ComponentRef<platform::Label> _AveragePurchasePriceLabel;  // "PurchasePrice"
    // Purchase total / purchase count, or 0 when the purchase total is 0.
    double _AveragePurchasePrice = 0.0;

    void Awake() override;
    void Start() override;
    void SetCoinType(data::MyCoinType coinType);
    void TouchBtn(const platform::GameObject& sender);

    platform::Routine Refresh();

  private:
    void ShowCoin();
    void ShowMoney();
    void ShowExchangeRate();
    void ShowAveragePurchasePrice();
    void ShowMargin();
    double Price() const;

    ui::ValueLabel _ExchangeRateLabel;  // "ExchangeRate"
    ui::ValueLabel _MoneyLabel;         // "Money"
    ui::ValueLabel _CoinLabel;          // "Coin"
    ui::ValueLabel _MarginLabel;        // "Margin"
};

}  // namespace dravel::market
