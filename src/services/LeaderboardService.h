// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The hosted leaderboard's plain GET interface: "/lb/<private code>/add/<name>/<score>/
// <seconds>/<text>", "/lb/<public code>/pipe/<count>" and "/lb/<private code>/clear".
// Path parts are read from the raw request target and percent-decoded one by one, so a
// name may hold any character, "/" included. A read answers one line per entry, best
// first: name|score|seconds|text|posting time (UTC), each line ending in "\n".

#include <string>

#include "services/HttpRouter.h"
#include "services/Leaderboard.h"
#include "services/RefusalLog.h"
#include "services/ServiceCodes.h"
#include "services/WallClock.h"

namespace dravel::services {

class LeaderboardService {
  public:
    static constexpr size_t kMaxNameBytes = 128;
    static constexpr size_t kMaxTextBytes = 64;
    static constexpr size_t kMaxReadCount = 1000;

    LeaderboardService(Leaderboard& board, const ServiceCodes& codes, WallClock clock,
                       RefusalLog& refusals);

    bool Prepare();
    void Register(HttpRouter& router);

    // The read reply for `entries`.
    static std::string PipeText(const std::vector<LeaderboardEntry>& entries);

  private:
    void Handle(const HttpRequest& request, HttpResponse& response);
    void HandleAdd(const std::vector<std::string>& parts, HttpResponse& response);
    void HandleRead(const std::vector<std::string>& parts, HttpResponse& response);
    void HandleClear(HttpResponse& response);

    Leaderboard& board_;
    const ServiceCodes& codes_;
    WallClock clock_;
    RefusalLog& refusals_;
};

}  // namespace dravel::services
