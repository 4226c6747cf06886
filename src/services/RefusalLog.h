// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Log lines for refused requests, rate-limited so that a flood cannot fill the disk:
// the first refusal of a kind in a minute is logged as it comes, the rest of that
// minute are counted and reported in one line when the minute is over (at the next
// refusal of the kind, or at Flush). A kind is the server's own text, never a byte of
// the request.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "services/WallClock.h"

namespace dravel::services {

class RefusalLog {
  public:
    explicit RefusalLog(WallClock clock);

    void Note(std::string_view kind);
    // Reports what was counted and not yet reported.
    void Flush();

  private:
    struct Minute {
        std::chrono::system_clock::time_point start;
        std::uint64_t unreported = 0;
    };

    static void Report(std::string_view kind, const Minute& minute);

    WallClock clock_;
    std::mutex mutex_;
    std::map<std::string, Minute, std::less<>> kinds_;
};

}  // namespace dravel::services
