// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A local httplib server on a free 127.0.0.1 port for the HTTP client tests,
// and a frame-style poll loop that waits for a request.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/net/HttpClient.h"

namespace dravel::test {

// ServerT is httplib::Server or httplib::SSLServer; its constructor arguments
// are passed through.
template <typename ServerT = httplib::Server>
class BasicTestServer {
  public:
    template <typename... Args>
    explicit BasicTestServer(Args&&... args) : server_(std::forward<Args>(args)...) {
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~BasicTestServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    BasicTestServer(const BasicTestServer&) = delete;
    BasicTestServer& operator=(const BasicTestServer&) = delete;

    // Register handlers here before Start().
    ServerT& Routes() { return server_; }
    // Returns once the accept loop runs: a stop() before that would be lost.
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        const char* scheme = std::is_same_v<ServerT, httplib::Server> ? "http" : "https";
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    ServerT server_;
    int port_ = -1;
    std::thread thread_;
};

using HttpTestServer = BasicTestServer<>;

// Polls like the frame loop (a millisecond between frames) until the request is
// done; false if it is still running after `limit`, which only guards against a
// hung test.
inline bool PollUntilDone(platform::HttpClient& client, const platform::HttpRequest& request,
                          std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.Done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (!request.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.Done();
}

}  // namespace dravel::test
