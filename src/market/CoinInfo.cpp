// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/CoinInfo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/MainSceneLink.h"
#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "market/CoinExchangeUI.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenKit.h"

namespace dravel::market {
namespace {

using data::MyNumType;
using data::MyUtil;
using ui::ScreenKit;

// Fills a panel about one coin: holding, value, price, average purchase price and margin.
// SetCoinType has to come after Awake, which finds the objects it changes, and before Start, which
// reads the coin type for the average. Start works the average out once, then runs Refresh, which
// updates the other figures every half second from the shared price list and the player's coins.
// TouchBtn hands the coin type to an exchange screen.
constexpr double kRefreshSeconds = 0.5;
constexpr glm::vec4 kRed{1.0f, 0.25f, 0.2f, 1.0f};

const data::MyCoinList& Coins() { return data::UserMgr::Singleton->_CoinList; }

}  // namespace

void CoinInfo::Awake() {
    const platform::GameObject& self = gameObject();
    _ExchangeRateLabel = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "ExchangeRate"));
    _MoneyLabel = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "Money"));
    _CoinLabel = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "Coin"));
    _MarginLabel = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "Margin"));
    _AveragePurchasePriceLabel = ScreenKit::Find<platform::Label>(self, "PurchasePrice");
    _SellBtnSprite = ScreenKit::Find<platform::Sprite>(self, "Sell");
    _CoinObj = self.Find("CoinObj");
}

void CoinInfo::SetCoinType(data::MyCoinType coinType) {
    _CoinType = coinType;
    ScreenKit::ShowOnly(_CoinObj.Get(), platform::EnumToName(coinType).value_or(""));
    // The enum value is the index, so _BtnColor needs an entry for each coin type, in the enum's
    // order.
    if (platform::Sprite* sell = _SellBtnSprite.Get())
        sell->SetColor(_BtnColor[static_cast<size_t>(coinType)]);
}

void CoinInfo::Start() {
    engine().Sound().Play("Open_UI_01");
    // This comes before Refresh, since ShowMargin compares the price with the average set here.
    ShowAveragePurchasePrice();
    StartRoutine("Refresh", Refresh());
}

platform::Routine CoinInfo::Refresh() {
    for (;;) {
        ShowMoney();
        ShowCoin();
        ShowExchangeRate();
        ShowMargin();
        co_await platform::WaitSeconds(kRefreshSeconds);
    }
}

double CoinInfo::Price() const {
    const data::MyCoinList* prices = data::MainSceneLink::coinPrices;
    return prices != nullptr ? prices->Holding(_CoinType) : 0.0;
}

void CoinInfo::ShowCoin() {
    _CoinLabel.Show(Coins().Holding(_CoinType), MyNumType::Coin,
                    ui::ValueLabel::CoinCount(_CoinType));
}

void CoinInfo::ShowMoney() {
    _MoneyLabel.Show(MyUtil::ConvertCoinToMoneyPrice(_CoinType), MyNumType::Money);
}

void CoinInfo::ShowExchangeRate() { _ExchangeRateLabel.Show(Price(), MyNumType::Money); }

void CoinInfo::ShowAveragePurchasePrice() {
    _AveragePurchasePrice = 0.0;
    const double total = Coins().PurchasePrice(_CoinType);
    // With nothing spent the average stays 0, which ShowMargin takes as none, and 0 / 0 is
    // avoided. Otherwise 300 spent on 4 coins gives 75.
    if (total == 0.0) return;
    _AveragePurchasePrice = total / Coins().PurchaseCount(_CoinType);
    // An infinite average (bought coins all sold, mined ones left) shows as "0".
    platform::Label* label = _AveragePurchasePriceLabel.Get();
    if (label != nullptr && _AveragePurchasePrice > 0.0)
        label->SetText(MyUtil::ConvertDoubleToCommaStr(_AveragePurchasePrice, MyNumType::NoPoint));
}

void CoinInfo::ShowMargin() {
    const double average = _AveragePurchasePrice;
    // No finite average, no margin: the label keeps its layout text.
    if (!(average > 0.0) || std::isinf(average)) return;
    const double price = Price();
    _MarginLabel.Show(price, [&] {
        // Only purchased coins count. For 4 coins at an average of 75 and a price of 90 the value
        // is 4 * 15 = 60 and the percentage 15 / 75 * 100 = 20.00%.
        const double value = Coins().PurchaseCount(_CoinType) * (price - average);
        const double percent = (price - average) / average * 100.0;
        std::array<char, 48> share{};
        // A text longer than the array is cut off by snprintf, which still ends it with a null, so
        // data() can be appended.
        std::snprintf(share.data(), share.size(), " [ffffff](%.2f%%)", percent);
        if (platform::Label* label = _MarginLabel.Get())
            label->SetColor(value >= 0.0 ? ScreenKit::kWhite : kRed);
        return MyUtil::ConvertDoubleToCommaStr(value, MyNumType::Money) + share.data();
    });
}

void CoinInfo::TouchBtn(const platform::GameObject& sender) {
    data::MyExchangeMode mode{};
    // MakeFor fills in `mode`, so it is passed on only once a screen was returned; with none,
    // nothing happens.
    if (auto* exchange =
            ExchangeScreen::MakeFor<CoinExchangeUI>(sender, "UI/ExchangeUI/CoinExchangeUI", mode))
        exchange->SetExchangeUI(mode, _CoinType);
}

}  // namespace dravel::market
