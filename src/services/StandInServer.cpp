// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/StandInServer.h"

#include <random>
#include <thread>

#include "platform/io/Log.h"
#include "services/AtomicFileStore.h"
#include "services/CouponService.h"
#include "services/ExchangeRatePage.h"
#include "services/GameWebService.h"
#include "services/HttpRouter.h"
#include "services/HttpServer.h"
#include "services/LeaderboardService.h"
#include "services/MarketPages.h"
#include "services/MarketSimulation.h"
#include "services/MemoryTrimmer.h"
#include "services/OfferIcons.h"
#include "services/OfferService.h"
#include "services/RefusalLog.h"
#include "services/ServiceSettings.h"
#include "services/ServiceStores.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

// Builds, starts and tears down one set of services behind a single HTTP server. Start prepares
// the data directory and stores, constructs a Services object, loads its data, registers the
// routes and binds the port. Only when all of that has worked is the object moved into services_,
// so a failed start leaves nothing running. Whether services_ is set is what Running, Codes and
// Stop go by. Stop winds down the parts that call into others before the whole set is destroyed.
std::uint64_t RandomSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace

struct StandInServer::Services {
    // `files` and `opened` are moved from by the first two initialisers, so the later ones have to
    // go through `store` and `stores`.
    Services(std::unique_ptr<AtomicFileStore> files, ServiceStores opened, const WallClock& clock,
             std::uint64_t seed, const HttpLimits& limits, const fs::path& offerIcons)
        : store(std::move(files)),
          stores(std::move(opened)),
          market(seed),
          refusals(clock),
          web(*stores.texts, clock, refusals),
          leaderboard(*stores.leaderboard, codes, clock, refusals),
          coupons(store->Root(), *stores.couponUses, codes, clock, refusals),
          offers(*store, *stores.offerInstalls, codes, clock, refusals),
          icons(offerIcons),
          marketPages(market, clock),
          ratePage(market, clock),
          http(router, limits, refusals),
          // The event loops' threads hold what they freed last until they end.
          trimmer([this] { http.RenewThreads(); }) {}

    // Reads (or makes) the codes and every service's stored data.
    bool Load() {
        store->RemoveLeftTemporaries();
        std::optional<ServiceCodes> loaded = ServiceSettings::LoadOrCreate(*store);
        if (!loaded) return false;
        // Assigned into the existing member, which the leaderboard, coupons and offers were handed
        // at construction, and done before their Prepare calls run.
        codes = std::move(*loaded);
        return web.Prepare() && leaderboard.Prepare() && coupons.Prepare() && offers.Prepare();
    }

    // Binds and serves on `threads` threads; the port, or 0 (and a log line).
    int Listen(const std::string& address, int port, int threads, bool trimMemory) {
        // Every route is registered before Listen, so the first request already meets the full
        // table.
        web.Register(router);
        leaderboard.Register(router);
        coupons.Register(router);
        offers.Register(router);
        if (!icons.Folder().empty()) icons.Register(router);
        marketPages.Register(router);
        ratePage.Register(router);
        const int bound = http.Listen(address, port, threads);
        // Started only once the port is bound, because its callback calls into `http`.
        if (bound != 0 && trimMemory) trimmer.Start();
        if (bound == 0) {
            Log::Write("Stand-in services: cannot listen on " + address + ":" +
                       std::to_string(port));
        }
        return bound;
    }

    // Members are built in this order and destroyed in reverse. A member that takes another as a
    // constructor argument must stay below it: `http` needs `router` and `refusals`, and `trimmer`
    // calls `http`.
    std::unique_ptr<AtomicFileStore> store;
    ServiceStores stores;
    ServiceCodes codes;
    MarketSimulation market;
    RefusalLog refusals;
    GameWebService web;
    LeaderboardService leaderboard;
    CouponService coupons;
    OfferService offers;
    OfferIcons icons;
    MarketPages marketPages;
    ExchangeRatePage ratePage;
    HttpRouter router;
    HttpServer http;
    MemoryTrimmer trimmer;
};

StandInServer::StandInServer() = default;

StandInServer::~StandInServer() { Stop(); }

bool StandInServer::Start(const ServerOptions& options) {
    if (Running()) {
        Log::Write("Stand-in services: already running");
        return false;
    }
    std::error_code error;
    // create_directories also returns false when the directory already exists, so the comma
    // operator drops that result and tests the error code instead.
    if (options.dataDir.empty() || (fs::create_directories(options.dataDir, error), error)) {
        Log::Write("Stand-in services: cannot use the data directory " + options.dataDir.string());
        return false;
    }
    const WallClock clock = options.clock ? options.clock : SystemClock();
    // Held by pointer so that the store keeps its address when ownership moves into Services after
    // ServiceStores::Open has been given a reference to it.
    auto files = std::make_unique<AtomicFileStore>(options.dataDir);
    std::optional<ServiceStores> stores = ServiceStores::Open(options.store, *files, clock);
    if (!stores) return false;
    auto services = std::make_unique<Services>(std::move(files), std::move(*stores), clock,
                                               options.marketSeed.value_or(RandomSeed()),
                                               options.limits, options.offerIcons);
    if (!services->Load()) return false;
    // hardware_concurrency may return 0 when the count is unknown; the max turns that into one
    // thread.
    const int threads = options.threads > 0
                            ? options.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int port =
        services->Listen(options.bindAddress, options.port, threads, options.trimMemory);
    if (port == 0) return false;
    services_ = std::move(services);
    // The port that was really bound, which differs from the requested one when that was 0.
    port_ = port;
    Log::Write("Stand-in services listening on http://" + options.bindAddress + ":" +
               std::to_string(port) + "/ (data in " + options.dataDir.string() + ")");
    return true;
}

int StandInServer::Port() const { return port_; }

bool StandInServer::Running() const { return services_ != nullptr; }

void StandInServer::Stop() {
    if (!services_) return;
    // The trimmer goes first because it calls into the HTTP server. The refusals are flushed after
    // the server has stopped and before reset destroys them.
    services_->trimmer.Stop();
    services_->http.Stop();
    services_->refusals.Flush();
    services_.reset();
    port_ = 0;
    Log::Write("Stand-in services stopped");
}

const ServiceCodes& StandInServer::Codes() const {
    static const ServiceCodes none;
    return services_ ? services_->codes : none;
}

}  // namespace dravel::services
