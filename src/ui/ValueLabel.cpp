// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/ValueLabel.h"

#include "data/MyUtil.h"

namespace dravel::ui {

void ValueLabel::Show(double value, data::MyNumType form, const char* suffixTerm) {
    Show(value, [&] {
        std::string text = data::MyUtil::ConvertDoubleToCommaStr(value, form);
        if (suffixTerm == nullptr) return text;
        return WithSuffix(std::move(text), data::MyUtil::GetLocalizeTextWithKey(suffixTerm));
    });
}

std::string ValueLabel::WithSuffix(std::string number, std::string_view suffix) {
    // The number display's only inline code is the grey of the fraction.
    if (number.find('[') != std::string::npos) number += "[-]";
    number += suffix;
    return number;
}

}  // namespace dravel::ui
