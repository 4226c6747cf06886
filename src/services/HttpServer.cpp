// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <thread>
#include <vector>

#include "services/ConnectionLimits.h"
#include "services/HttpSession.h"

namespace dravel::services {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Error = boost::system::error_code;

namespace {

// After a failed accept (out of descriptors, most likely) the loop waits this long
// before it tries again, instead of spinning.
constexpr std::chrono::milliseconds kAcceptPause{50};

}  // namespace

struct HttpServer::Loop {
    Loop(const HttpRouter& router, const HttpLimits& limits, RefusalLog& refusals)
        : router(router),
          limits(limits),
          refusals(refusals),
          connections(limits.maxConnections, limits.maxConnectionsPerAddress),
          acceptor(context),
          pause(context) {}

    bool Bind(const std::string& address, int port) {
        Error error;
        const asio::ip::address ip = asio::ip::make_address(address, error);
        if (error) return false;
        const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
        acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(limits.listenBacklog, error);
        return !error;
    }

    void Accept() {
        acceptor.async_accept(asio::make_strand(context), [this](Error error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) {
                refusals.Note("a connection the system could not accept");
                pause.expires_after(kAcceptPause);
                pause.async_wait([this](Error waitError) {
                    if (!waitError) Accept();
                });
                return;
            }
            Admit(std::move(socket));
            Accept();
        });
    }

    void Admit(tcp::socket socket) {
        Error error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) return;
        socket.set_option(tcp::no_delay(true), error);
        auto ticket = connections.Admit(peer.address().to_string());
        std::make_shared<HttpSession>(std::move(socket), router, limits, refusals,
                                      std::move(ticket))
            ->Start();
    }

    const HttpRouter& router;
    const HttpLimits& limits;
    RefusalLog& refusals;
    // Declared before the context: sessions give their tickets back as it ends.
    ConnectionLimits connections;
    asio::io_context context;
    tcp::acceptor acceptor;
    asio::steady_timer pause;
    std::vector<std::thread> threads;
};

HttpServer::HttpServer(const HttpRouter& router, const HttpLimits& limits, RefusalLog& refusals)
    : router_(router), limits_(limits), refusals_(refusals) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Listen(const std::string& address, int port, int threads) {
    auto loop = std::make_unique<Loop>(router_, limits_, refusals_);
    if (!loop->Bind(address, port)) return 0;
    loop->Accept();
    for (int i = 0; i < std::max(threads, 1); ++i) {
        loop->threads.emplace_back([context = &loop->context] { context->run(); });
    }
    loop_ = std::move(loop);
    return loop_->acceptor.local_endpoint().port();
}

void HttpServer::Stop() {
    if (!loop_) return;
    loop_->context.stop();
    for (std::thread& thread : loop_->threads) thread.join();
    loop_.reset();
}

}  // namespace dravel::services
