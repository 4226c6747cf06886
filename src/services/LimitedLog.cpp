// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/LimitedLog.h"

#include "platform/io/Log.h"

namespace dravel::services {
using platform::Log;

LimitedLog::LimitedLog(std::string prefix, WallClock clock)
    : prefix_(std::move(prefix)), clock_(std::move(clock)) {}

// Reports the counts still open, which would otherwise be lost with the object.
LimitedLog::~LimitedLog() { Flush(); }

void LimitedLog::Note(std::string_view kind) {
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    auto found = kinds_.find(kind);
    // The minute runs from the logged note and later ones do not extend it. Notes at 0, 20 and 50
    // seconds log one line; one at 70 first reports 2 more, then is logged itself.
    if (found != kinds_.end() && now - found->second.start < std::chrono::minutes(1)) {
        ++found->second.unreported;
        return;
    }
    if (found != kinds_.end()) {
        Report(kind, found->second);
    } else {
        found = kinds_.emplace(std::string(kind), Minute{}).first;
    }
    found->second = Minute{now, 0};
    Log::Write(prefix_ + std::string(kind));
}

void LimitedLog::Flush() {
    std::lock_guard lock(mutex_);
    for (auto& [kind, minute] : kinds_) {
        Report(kind, minute);
        // Keeps a second Flush from reporting the same notes again; the minute itself runs on.
        minute.unreported = 0;
    }
}

// Callers hold mutex_ and reset the count themselves.
void LimitedLog::Report(std::string_view kind, const Minute& minute) const {
    if (minute.unreported == 0) return;
    Log::Write(prefix_ + std::string(kind) + " " + std::to_string(minute.unreported) +
               " more times within a minute");
}

}  // namespace dravel::services
