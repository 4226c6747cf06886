// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "ui/ValueLabel.h"

#include "data/MyUtil.h"

namespace dravel::ui {

void ValueLabel::Show(double value, data::MyNumType form, const char* suffixTerm) {
    Show(value, [&] {
        std::string text = data::MyUtil::ConvertDoubleToCommaStr(value, form);
        if (suffixTerm != nullptr) text += data::MyUtil::GetLocalizeTextWithKey(suffixTerm);
        return text;
    });
}

}  // namespace dravel::ui
