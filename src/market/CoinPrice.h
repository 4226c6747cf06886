// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// One entry of the field screen's coin price board. It fetches its coin's
// market page in the player's currency, cuts out the price and the day's
// change, shows them, and stores the price in the field's price table, where
// mining, trading and valuation read it. When the market has not moved since
// the last real price, one refresh in four on average nudges the price a
// little for one refresh, so that the board keeps moving.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/MyEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Label.h"

namespace dravel::market {

class CoinPrice : public platform::Component {
  public:
    // The label text before the first successful fetch.
    static constexpr std::string_view kLoadingText = "Loading";

    data::MyCoinType _CoinType = data::MyCoinType::BTC;
    platform::ComponentRef<platform::Label> _CurrentPrice;  // on this object
    platform::ComponentRef<platform::Label> _Percent;       // "Percent"
    platform::ObjectRef _UpIcon;                            // "Up"
    platform::ObjectRef _DownIcon;                          // "Down"
    platform::ObjectRef _Effect;                            // "Effect", replays when switched on
    platform::ComponentRef<platform::Label> _EffectValue;   // "Effect/Value"
    // True while the shown price is a nudge rather than the market's.
    bool _FakePrice = false;

    void Awake() override;
    void Start() override;

    // Starts one independent fetch of this entry's coin.
    void LoadCurrentPrice();
    platform::Routine GetCoinFromServer(data::MyCoinType coinType);
    // The page's price rounded to a whole unit, halves to even; absent when
    // the page lacks the markers or the price is not a number.
    static std::optional<std::int64_t> GetPrice(std::string_view text);
    // The price after a possible random nudge of 0.01 % to 0.5 %.
    std::int64_t ChangeRandomPrice(std::int64_t value);
    // Shows the day's change read from the whole page; a change that does not
    // read leaves the percentage and arrows as they were.
    void SetIncDecValue(std::string_view value);
    // Writes the price into the field's price table; nothing outside the field.
    static void SetMyCoinExchangeRate(data::MyCoinType coinType, double price);

    // Digits grouped in threes with ",", no decimal part: "-1,234".
    static std::string FormatPrice(std::int64_t price);
    // The size of a change: one decimal and a per-cent sign, no sign, "2.4%".
    static std::string FormatPercent(float percent);

  private:
    // Replays the effect with the move from the price shown before.
    void ShowMove(const std::string& oldText, std::int64_t price);
    void ShowPrice(std::int64_t price);

    // True once a price has arrived; until then a failed fetch is tried again.
    bool priced_ = false;
};

}  // namespace dravel::market
