// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The mining bar's percentage text: a bar value from 0 to 1 times 100 with
// exactly one decimal, halves away from zero, and a per-cent sign ("33.3%",
// "100.0%").

#include <string>

namespace dravel::field {

std::string PercentText(float barValue);

}  // namespace dravel::field
