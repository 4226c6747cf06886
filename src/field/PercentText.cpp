// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "field/PercentText.h"

#include "data/DecimalDigits.h"

namespace dravel::field {

std::string PercentText(float barValue) {
    const float percent = barValue * 100.0f;
    // A float carries about seven significant digits; round those, not its
    // binary tail, as the display of a single-precision value does.
    const data::DecimalDigits rounded =
        data::DecimalDigits::FromDouble(static_cast<double>(percent), 7).RoundedToFraction(1);
    std::string text = rounded.Positional();
    if (text.find('.') == std::string::npos) text += ".0";
    return text + "%";
}

}  // namespace dravel::field
