// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/ValueLabel.h"

#include "data/MyUtil.h"
#include "platform/io/EnumNames.h"

namespace dravel::ui {

void ValueLabel::Show(double value, data::MyNumType form, std::string_view countTerm) {
    Show(value, [&] {
        if (countTerm.empty()) return data::MyUtil::ConvertDoubleToCommaStr(value, form);
        return Counted(value, form, countTerm);
    });
}

std::string ValueLabel::Counted(double value, data::MyNumType form, std::string_view countTerm) {
    std::string number = data::MyUtil::ConvertDoubleToCommaStr(value, form);
    // The number display's only inline code is the grey of the fraction.
    if (number.find('[') != std::string::npos) number += "[-]";
    return data::MyUtil::GetCountTextWithKey(countTerm, value, number);
}

std::string ValueLabel::CoinCount(data::MyCoinType coin) {
    return std::string(kCoinCount) + std::string(platform::EnumToName(coin).value_or(""));
}

}  // namespace dravel::ui
