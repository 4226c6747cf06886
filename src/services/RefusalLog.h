// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Log lines for refused requests, "refused <kind>", one line per kind and minute with
// a count of the rest (LimitedLog).

#include "services/LimitedLog.h"

namespace dravel::services {

class RefusalLog : public LimitedLog {
  public:
    explicit RefusalLog(WallClock clock)
        : LimitedLog("Stand-in services: refused ", std::move(clock)) {}
};

}  // namespace dravel::services
