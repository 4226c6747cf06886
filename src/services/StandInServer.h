// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The bundled stand-ins for every outside web service the game talks to, on one HTTP
// port: the game web server ("/Dravel/"), the leaderboard ("/lb/"), coupons
// ("/api/UseCoupon.php"), cross-promotion offers ("/GetList.php"), the coin market pages
// ("/market/") and the exchange-rate page ("/krw/"). The game starts it in-process by
// default; dravel-server runs it alone. It serves on a fixed pool of threads of its own
// until Stop().

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/HttpLimits.h"
#include "services/ServiceCodes.h"
#include "services/WallClock.h"

namespace dravel::services {

struct ServerOptions {
    std::filesystem::path dataDir;
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0: any free port
    // Seed of the simulated market; absent: a random one.
    std::optional<std::uint64_t> marketSeed;
    // The wall clock of every service (time script, market, expiry, time stamps);
    // empty: the system clock.
    WallClock clock;
    // Where the shared text files, the leaderboard, the coupon uses and the offer
    // installs live: empty for the data directory, or "redis://HOST:PORT[/DB]" for a
    // Redis that several servers share.
    std::string store;
    // Threads serving requests; 0: one per core.
    int threads = 0;
    HttpLimits limits;
    // Gives the memory that bursts of clients free back to the system (see
    // MemoryTrimmer); it trims the whole process, so it is for a server process of its
    // own, not for the game's.
    bool trimMemory = false;
    // The folder of the offers' pictures served at "/icons/"; empty: none are served.
    std::filesystem::path offerIcons;
};

class StandInServer {
  public:
    StandInServer();
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Loads (or makes) the settings and data in `options.dataDir` and starts serving;
    // false, with a log line, when the data directory or the address cannot be used.
    bool Start(const ServerOptions& options);
    // The port it listens on; 0 when not running.
    int Port() const;
    bool Running() const;
    void Stop();
    // The codes the game needs; valid while running.
    const ServiceCodes& Codes() const;

  private:
    struct Services;
    std::unique_ptr<Services> services_;
    int port_ = 0;
};

}  // namespace dravel::services
