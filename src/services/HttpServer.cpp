// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/HttpServer.h"

#include <pthread.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <vector>

#include "services/ConnectionLimits.h"
#include "services/HttpSession.h"
#include "services/LoopThreads.h"

namespace dravel::services {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Error = boost::system::error_code;

namespace {

// After a failed accept (out of descriptors, most likely) the loop waits this long
// before it tries again, instead of spinning.
constexpr std::chrono::milliseconds kAcceptPause{50};
// Threads that run the POSTs that answer at once: each waits for its flush, and
// writers that wait together share one.
constexpr int kWritersPerLoop = 4;
constexpr int kMinWriters = 8;

constexpr const char* kThreadName = "dravel-http";

// Names the calling thread while it lives, for the threads it starts meanwhile.
class ThreadName {
  public:
    explicit ThreadName(const char* name) {
        pthread_getname_np(pthread_self(), saved_, sizeof saved_);
        pthread_setname_np(pthread_self(), name);
    }
    ~ThreadName() { pthread_setname_np(pthread_self(), saved_); }
    ThreadName(const ThreadName&) = delete;
    ThreadName& operator=(const ThreadName&) = delete;

  private:
    char saved_[16] = {};
};

}  // namespace

struct HttpServer::Loop {
    Loop(const HttpRouter& router, const HttpLimits& limits, RefusalLog& refusals, int loops)
        : router(router),
          limits(limits),
          refusals(refusals),
          connections(limits.maxConnections, limits.maxConnectionsPerAddress),
          contexts(MakeContexts(loops)),
          threads(contexts, kThreadName),
          writers(static_cast<size_t>(std::max(kMinWriters, kWritersPerLoop * loops))),
          acceptor(*contexts.front()),
          pause(*contexts.front()) {}

    static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int loops) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        for (int i = 0; i < loops; ++i) made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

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

    // Accepts each connection onto the next loop in turn.
    void Accept() {
        asio::io_context& next = *contexts[nextLoop++ % contexts.size()];
        acceptor.async_accept(next, [this](Error error, tcp::socket socket) {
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
        // The session is made and starts on its own loop's thread, so that its memory
        // comes from that thread's arena, not from the one that holds every socket's
        // state for the life of the server.
        const auto executor = socket.get_executor();
        asio::post(executor,
                   [this, socket = std::move(socket), ticket = std::move(ticket)]() mutable {
                       std::make_shared<HttpSession>(std::move(socket), router, writers, pending,
                                                     limits, refusals, std::move(ticket))
                           ->Start();
                   });
    }

    void Stop() {
        threads.Stop();
        // Answers still coming are posted to the stopped loops, whose sessions they hold.
        pending.WaitForNone();
        writers.stop();
        writers.join();
    }

    const HttpRouter& router;
    const HttpLimits& limits;
    RefusalLog& refusals;
    // Declared before the loops: sessions give their tickets back as the loops end.
    ConnectionLimits connections;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    LoopThreads threads;
    // Ended before the loops, whose sessions their handlers hold.
    asio::thread_pool writers;
    PendingReplies pending;
    tcp::acceptor acceptor;
    asio::steady_timer pause;
    size_t nextLoop = 0;
};

HttpServer::HttpServer(const HttpRouter& router, const HttpLimits& limits, RefusalLog& refusals)
    : router_(router), limits_(limits), refusals_(refusals) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Listen(const std::string& address, int port, int threads) {
    // The writers take the name of the thread that starts them.
    const ThreadName name(kThreadName);
    auto loop = std::make_unique<Loop>(router_, limits_, refusals_, std::max(threads, 1));
    if (!loop->Bind(address, port)) return 0;
    loop->Accept();
    loop->threads.Start();
    loop_ = std::move(loop);
    return loop_->acceptor.local_endpoint().port();
}

void HttpServer::RenewThreads() {
    if (loop_) loop_->threads.Renew();
}

void HttpServer::Stop() {
    if (!loop_) return;
    loop_->Stop();
    loop_.reset();
}

}  // namespace dravel::services
