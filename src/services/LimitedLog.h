// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Log lines rate-limited so that a flood cannot fill the disk: the first line of a
// kind in a minute is logged as it comes, the rest of that minute are counted and
// reported in one line when the minute is over (at the next line of the kind, at Flush
// or when the log ends). A kind is the server's own text, never a byte of a request.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "services/WallClock.h"

namespace dravel::services {

class LimitedLog {
  public:
    // Each line is `prefix` followed by its kind.
    LimitedLog(std::string prefix, WallClock clock);
    ~LimitedLog();
    LimitedLog(const LimitedLog&) = delete;
    LimitedLog& operator=(const LimitedLog&) = delete;

    void Note(std::string_view kind);
    // Reports what was counted and not yet reported.
    void Flush();

  private:
    struct Minute {
        std::chrono::system_clock::time_point start;
        std::uint64_t unreported = 0;
    };

    void Report(std::string_view kind, const Minute& minute) const;

    const std::string prefix_;
    WallClock clock_;
    std::mutex mutex_;
    std::map<std::string, Minute, std::less<>> kinds_;
};

}  // namespace dravel::services
