// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/ValueLabel.h"

#include "data/MyUtil.h"
#include "platform/io/EnumNames.h"

namespace dravel::ui {

void ValueLabel::Show(double value, data::MyNumType form, std::string_view countTerm) {
    Show(value, [&] {
        std::string text = data::MyUtil::ConvertDoubleToCommaStr(value, form);
        if (countTerm.empty()) return text;
        return Counted(std::move(text), countTerm);
    });
}

std::string ValueLabel::Counted(std::string number, std::string_view countTerm) {
    // The number display's only inline code is the grey of the fraction.
    if (number.find('[') != std::string::npos) number += "[-]";
    return data::MyUtil::GetLocalizeTextWithKey(countTerm, number);
}

std::string ValueLabel::CoinCount(data::MyCoinType coin) {
    return std::string(kCoinCount) + std::string(platform::EnumToName(coin).value_or(""));
}

}  // namespace dravel::ui
