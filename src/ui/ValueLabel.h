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
    // The value in a number form (MyUtil::ConvertDoubleToCommaStr), then the
    // localised text of `suffixTerm` when one is given.
    void Show(double value, data::MyNumType form, const char* suffixTerm = nullptr);

    // A number text followed by a counter word; after a greyed fraction the
    // word goes back to the label's own colour.
    static std::string WithSuffix(std::string number, std::string_view suffix);

  private:
    platform::ComponentRef<platform::Label> label_;
    std::optional<double> shown_;
};

}  // namespace dravel::ui
