// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/StandInServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <random>
#include <thread>

#include "platform/io/Log.h"
#include "services/AtomicFileStore.h"
#include "services/CouponService.h"
#include "services/ExchangeRatePage.h"
#include "services/GameWebService.h"
#include "services/LeaderboardService.h"
#include "services/MarketPages.h"
#include "services/MarketSimulation.h"
#include "services/OfferService.h"
#include "services/ServiceSettings.h"

namespace dravel::services {
namespace fs = std::filesystem;
using platform::Log;

namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

httplib::Server::HandlerResponse Refuse(httplib::Response& response, int status,
                                        const char* reason) {
    response.status = status;
    response.set_content(std::string(reason) + "\n", kTextType);
    return httplib::Server::HandlerResponse::Handled;
}

size_t HeaderBytes(const httplib::Request& request) {
    size_t bytes = 0;
    for (const auto& [name, value] : request.headers) bytes += name.size() + value.size() + 4;
    return bytes;
}

// httplib's default, SO_REUSEPORT, would let a second server share the port and take
// part of its requests; SO_REUSEADDR alone still allows a quick restart.
void ExclusivePort(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

bool TakesBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" ||
           method == "PRI";
}

// Refuses, before any body is read, what the services never take: oversized headers,
// ranges, bodies without a length or over the limit (httplib would read the first
// without limit and skip through the second) and multipart forms.
httplib::Server::HandlerResponse GuardRequest(const httplib::Request& request,
                                              httplib::Response& response) {
    if (request.headers.size() > StandInServer::kMaxHeaderCount ||
        HeaderBytes(request) > StandInServer::kMaxHeaderBytes) {
        return Refuse(response, 431, "Request header fields too large");
    }
    if (request.has_header("Range")) return Refuse(response, 416, "Ranges are not served");
    if (request.has_header("Transfer-Encoding") ||
        (TakesBody(request.method) && !request.has_header("Content-Length"))) {
        return Refuse(response, 411, "A body needs a Content-Length");
    }
    if (request.has_header("Content-Length")) {
        const std::string length = request.get_header_value("Content-Length");
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos) {
            return Refuse(response, 400, "Malformed Content-Length");
        }
        if (length.size() > 9 || std::stoul(length) > StandInServer::kMaxBodyBytes) {
            return Refuse(response, 413, "Request body too large");
        }
    }
    if (request.get_header_value("Content-Type").rfind("multipart/", 0) == 0) {
        return Refuse(response, 415, "Multipart bodies are not accepted");
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

std::uint64_t RandomSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace

struct StandInServer::Services {
    Services(const fs::path& dataDir, const WallClock& clock, std::uint64_t seed)
        : store(dataDir),
          market(seed),
          web(store, clock),
          leaderboard(store, codes, clock),
          coupons(store, codes, clock),
          offers(store, codes, clock),
          marketPages(market, clock),
          ratePage(market, clock) {}

    // Reads (or makes) the codes and every service's stored data.
    bool Load() {
        std::optional<ServiceCodes> loaded = ServiceSettings::LoadOrCreate(store);
        if (!loaded) return false;
        codes = std::move(*loaded);
        return web.Prepare() && leaderboard.Prepare() && coupons.Prepare() && offers.Prepare();
    }

    // Binds and serves on a thread of its own; the port, or 0 (and a log line).
    int Listen(const std::string& address, int port) {
        Configure();
        const int bound = port == 0 ? server.bind_to_any_port(address)
                                    : (server.bind_to_port(address, port) ? port : -1);
        if (bound <= 0) {
            Log::Write("Stand-in services: cannot listen on " + address + ":" +
                       std::to_string(port));
            return 0;
        }
        thread = std::thread([this] {
            server.listen_after_bind();
            ended = true;
        });
        // A stop before the loop runs would be lost, so wait until it does.
        while (!server.is_running() && !ended) std::this_thread::yield();
        return bound;
    }

    void Configure() {
        server.set_socket_options(ExclusivePort);
        server.set_tcp_nodelay(true);
        server.set_payload_max_length(kMaxBodyBytes);
        server.set_read_timeout(5);
        server.set_write_timeout(5);
        server.set_keep_alive_max_count(100);
        server.set_pre_routing_handler(GuardRequest);
        server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty()) {
                response.set_content("Error " + std::to_string(response.status) + "\n", kTextType);
            }
        });
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Log::Write(std::string("Stand-in services: a request failed: ") + e.what());
                } catch (...) {
                    Log::Write("Stand-in services: a request failed");
                }
                response.status = 500;
                response.set_content("Server error\n", kTextType);
            });
        web.Register(server);
        leaderboard.Register(server);
        coupons.Register(server);
        offers.Register(server);
        marketPages.Register(server);
        ratePage.Register(server);
    }

    AtomicFileStore store;
    ServiceCodes codes;
    MarketSimulation market;
    GameWebService web;
    LeaderboardService leaderboard;
    CouponService coupons;
    OfferService offers;
    MarketPages marketPages;
    ExchangeRatePage ratePage;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> ended{false};
};

StandInServer::StandInServer() = default;

StandInServer::~StandInServer() { Stop(); }

bool StandInServer::Start(const ServerOptions& options) {
    if (Running()) {
        Log::Write("Stand-in services: already running");
        return false;
    }
    std::error_code error;
    if (options.dataDir.empty() || (fs::create_directories(options.dataDir, error), error)) {
        Log::Write("Stand-in services: cannot use the data directory " + options.dataDir.string());
        return false;
    }
    const WallClock clock =
        options.clock ? options.clock : WallClock([] { return std::chrono::system_clock::now(); });
    auto services = std::make_unique<Services>(options.dataDir, clock,
                                               options.marketSeed.value_or(RandomSeed()));
    if (!services->Load()) return false;
    const int port = services->Listen(options.bindAddress, options.port);
    if (port == 0) return false;
    services_ = std::move(services);
    port_ = port;
    Log::Write("Stand-in services listening on http://" + options.bindAddress + ":" +
               std::to_string(port) + "/ (data in " + options.dataDir.string() + ")");
    return true;
}

int StandInServer::Port() const { return port_; }

bool StandInServer::Running() const { return services_ != nullptr; }

void StandInServer::Stop() {
    if (!services_) return;
    services_->server.stop();
    services_->thread.join();
    services_.reset();
    port_ = 0;
    Log::Write("Stand-in services stopped");
}

const ServiceCodes& StandInServer::Codes() const {
    static const ServiceCodes none;
    return services_ ? services_->codes : none;
}

}  // namespace dravel::services
