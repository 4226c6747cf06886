// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "online/RetryPause.h"

#include <algorithm>

namespace dravel::online {

double RetryPause::Next() {
    const double pause = next_;
    next_ = std::min(next_ * 2.0, kLongestSeconds);
    return pause;
}

}  // namespace dravel::online
