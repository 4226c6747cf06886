// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game web server under the product folder "Dravel/": the time script, the file
// writer and the shared text files. Only the seven shared files can be written or
// read; every other name is refused, and nothing a request carries is ever used as a
// path. Each write must be a document of the file's form and replaces it whole.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "services/HttpRouter.h"
#include "services/RefusalLog.h"
#include "services/SharedFiles.h"
#include "services/SharedTextStore.h"
#include "services/WallClock.h"

namespace dravel::services {

class GameWebService {
  public:
    static constexpr std::string_view kProductFolder = "/Dravel/";

    GameWebService(SharedTextStore& texts, WallClock clock, RefusalLog& refusals);

    // Seeds every free board that does not exist yet; false when the store refused.
    bool Prepare();
    void Register(HttpRouter& router);

    // The server's local date and time as "month/day/year hour:minute:second".
    static std::string TimeText(std::chrono::system_clock::time_point now);

  private:
    void GetTime(const HttpRequest& request, HttpResponse& response) const;
    // A write that passed every check.
    struct Accepted {
        std::string_view name;
        std::string document;
    };

    void SetText(const HttpRequest& request, const HttpRouter::Reply& reply);
    // The write `request` asks for, or absent with its refusal in `refusal`.
    std::optional<Accepted> Accept(const HttpRequest& request, HttpResponse& refusal);
    void GetText(const HttpRequest& request, HttpResponse& response) const;

    SharedTextStore& texts_;
    WallClock clock_;
    RefusalLog& refusals_;
};

}  // namespace dravel::services
