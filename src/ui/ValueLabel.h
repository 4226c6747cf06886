// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A label that shows one number and rebuilds its text only when the number
// changes, so that polled refreshes of an unchanged value make no new text.

#include <optional>
#include <string>
#include <string_view>

#include "data/MyEnums.h"
#include "platform/scene/ComponentRef.h"
#include "platform/ui/Label.h"

namespace dravel::ui {

// The count term of crystals, and the prefix of a coin's ("Coin_Count_BTC").
inline constexpr std::string_view kCrystalCount = "Crystal_Count_01";
inline constexpr std::string_view kCoinCount = "Coin_Count_";

class ValueLabel {
  public:
    // Period of the money and crystal labels' polling.
    static constexpr double kPollSeconds = 0.1;

    ValueLabel() = default;
    explicit ValueLabel(platform::Label* label) : label_(label) {}

    platform::Label* Get() const { return label_.Get(); }
    // Shows `makeText()` for `value`, unless the label shows that value already.
    template <class MakeText>
    void Show(double value, MakeText&& makeText) {
        platform::Label* label = label_.Get();
        // Compares bit for bit in effect: NaN never equals itself, so a
        // non-number is redrawn, which costs nothing that matters.
        if (label == nullptr || (shown_ && *shown_ == value)) return;
        shown_ = value;
        label->SetText(makeText());
    }
    // The value in a number form (MyUtil::ConvertDoubleToCommaStr), put into
    // the count term `countTerm` when one is given (see Counted).
    void Show(double value, data::MyNumType form, std::string_view countTerm = {});

    // `value` in the number form `form` put into the localised count term's
    // {0} ("{0} crystals", "{0}개"; "1 crystal" from its singular form); after
    // a greyed fraction the rest goes back to the label's own colour.
    static std::string Counted(double value, data::MyNumType form, std::string_view countTerm);
    // The count term of a coin.
    static std::string CoinCount(data::MyCoinType coin);

  private:
    platform::ComponentRef<platform::Label> label_;
    std::optional<double> shown_;
};

}  // namespace dravel::ui
