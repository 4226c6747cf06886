// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "market/CoinInfoSlot.h"

#include "data/MyUtil.h"
#include "data/UserMgr.h"
#include "platform/io/EnumNames.h"
#include "platform/scene/GameObject.h"
#include "ui/ScreenKit.h"

namespace dravel::market {
namespace {

using data::MyCoinType;
using data::MyNumType;
using data::MyUtil;
using ui::ScreenKit;

// Binds the scene objects of one coin's row in Awake, takes the coin in SetCoinInfoSlot and then
// keeps the row's figures current from a routine that has no end of its own. Awake has to run
// before SetCoinInfoSlot, which already uses the bound icon and title. The routine reads _CoinType
// afresh on each pass and leaves its latest results in the public fields as well as in the labels.
constexpr double kRefreshSeconds = 0.5;

}  // namespace

void CoinInfoSlot::Awake() {
    const platform::GameObject& self = gameObject();
    _Icon = self.Find("Icon");
    _Title = ScreenKit::Find<platform::Label>(self, "Title");
    _Count = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "Count"));
    _Price = ui::ValueLabel(ScreenKit::Find<platform::Label>(self, "Price"));
    _Progress = ScreenKit::Find<platform::ProgressBar>(self, "Progress");
}

void CoinInfoSlot::SetCoinInfoSlot(MyCoinType coinType) {
    _CoinType = coinType;
    // The icon is chosen by the enumerator's name, so the names under "Icon" have to match
    // MyCoinType; the title takes its text from GetCoinTypeName instead.
    ScreenKit::ShowOnly(_Icon.Get(), platform::EnumToName(coinType).value_or(""));
    if (platform::Label* title = _Title.Get()) title->SetText(MyUtil::GetCoinTypeName(coinType));
    StartRoutine("Refresh", Refresh());
}

platform::Routine CoinInfoSlot::Refresh() {
    for (;;) {
        _MyCoinCount = data::UserMgr::Singleton->_CoinList.Holding(_CoinType);
        _Count.Show(_MyCoinCount, MyNumType::Coin, ui::ValueLabel::CoinCount(_CoinType));
        _MyCoinPrice = MyUtil::ConvertCoinToMoneyPrice(_CoinType);
        _Price.Show(_MyCoinPrice, MyNumType::Money);
        // Rebuilt from zero on each pass, with this row's coin among the four: a coin worth 300 in
        // a total of 1,200 sets the bar to 0.25.
        _AllCoinPrice = 0.0;
        for (const MyCoinType coin :
             {MyCoinType::BTC, MyCoinType::ETC, MyCoinType::ETH, MyCoinType::XRP})
            _AllCoinPrice += MyUtil::ConvertCoinToMoneyPrice(coin);
        // With no coin wealth at all every bar is empty (0 / 0 would be no number).
        if (platform::ProgressBar* bar = _Progress.Get())
            bar->SetValue(_AllCoinPrice > 0.0 ? static_cast<float>(_MyCoinPrice / _AllCoinPrice)
                                              : 0.0f);
        co_await platform::WaitSeconds(kRefreshSeconds);
    }
}

}  // namespace dravel::market
