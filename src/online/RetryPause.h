// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The pauses between the tries of a request the game cannot go on without
// (the start-up requests): short at first, then growing to a ceiling, so a
// service that is back a moment later is seen at once and one that stays down
// is not asked in a tight loop.

namespace dravel::online {

class RetryPause {
  public:
    static constexpr double kFirstSeconds = 0.5;
    static constexpr double kLongestSeconds = 8.0;

    // Seconds to wait before the next try: 0.5, 1, 2, 4, then 8 each time.
    double Next();

  private:
    double next_ = kFirstSeconds;
};

}  // namespace dravel::online
