// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Buys crystals with money or sells them for money at the rate the screen
// was opened with. The amount is a whole number of crystals; the crystal
// count after the trade is worked out whenever the amount changes and
// written at Done as worked out then. A sale's charge is not rounded.

#include <cstdint>

#include "data/MyEnums.h"
#include "market/ExchangeScreen.h"
#include "platform/ui/Label.h"

namespace dravel::market {

class CrystalExchangeUI : public ExchangeScreen {
  public:
    double _ExchangeRate = 0.0;  // money per crystal
    std::int64_t _MaxValue = 0;
    std::int64_t _CurrentValue = 0;
    double _ChangeMoney = 0.0;
    std::int64_t _DoneCrystal = 0;

    platform::ObjectRef _MoneyUI;                            // "UI/Money"
    platform::ObjectRef _CrystalUI;                          // "UI/Crystal"
    platform::ComponentRef<platform::Label> _Money;          // "UI/Money/Money"
    platform::ComponentRef<platform::Label> _Crystal;        // "UI/Crystal/Crystal"
    platform::ComponentRef<platform::Label> _ExchangeLabel;  // "UI/Exchange/ExchangeValue"

    void Awake() override;
    void SetExchangeType(data::MyExchangeMode mode, double exchangeRate);
    void ChangeSlider() override;
    void Done();

  private:
    void ShowMoney(std::int64_t value);
    void ShowCrystal(std::int64_t value);
    void SetMaxValueCount();
    void ShowTitle();
    void ChangeUI();
};

}  // namespace dravel::market
