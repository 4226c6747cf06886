// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
//
// Per-request overhead of the game's HTTP client on libcurl against a local
// httplib server: what one Poll() costs with nothing to do and with requests
// waiting, and how many requests a batch completes per Poll() frame, polled
// back to back and polled at frame pace.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/CurlHttpTransport.h"
#include "platform/net/HttpClient.h"
#include "platform/io/Log.h"

namespace {

using dravel::platform::CurlHttpTransport;
using dravel::platform::HttpClient;
using dravel::platform::HttpRequest;

class LocalServer {
  public:
    LocalServer() {
        server_.set_tcp_nodelay(true);
        server_.Get("/price", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(512, 'p'), "text/plain");
        });
        server_.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

LocalServer& Server() {
    static LocalServer server;
    return server;
}

// The frame cost when no request is running.
void BM_PollIdle(benchmark::State& state) {
    CurlHttpTransport transport;
    HttpClient client(transport);
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

// The frame cost while `range(0)` requests wait on a slow server.
void BM_PollWhileWaiting(benchmark::State& state) {
    const std::string url = Server().Url("/stall");
    CurlHttpTransport transport;
    HttpClient client(transport);
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int64_t i = 0; i < state.range(0); ++i) requests.push_back(client.Get(url));
    // Let the connections open and the requests go out before measuring.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) client.Poll();
    state.counters["in_flight"] = static_cast<double>(client.Pending());
}
BENCHMARK(BM_PollWhileWaiting)->Arg(4)->Arg(16)->Iterations(20000);

// A batch of GETs started in one frame, then polled back to back until all are
// done: wall time per request and requests completed per poll frame.
void BM_GetBatch(benchmark::State& state) {
    dravel::platform::Log::SetQuiet(true);
    const std::string url = Server().Url("/price");
    CurlHttpTransport transport;
    HttpClient client(transport);
    const auto batch = static_cast<size_t>(state.range(0));
    int64_t polls = 0;
    int64_t failures = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<HttpRequest>> requests;
        for (size_t i = 0; i < batch; ++i) requests.push_back(client.Get(url));
        while (client.Pending() > 0) {
            client.Poll();
            ++polls;
        }
        for (const auto& request : requests) failures += request->Succeeded() ? 0 : 1;
    }
    const auto total = static_cast<double>(state.iterations() * state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["requests_per_poll"] = total / static_cast<double>(polls);
    state.counters["polls_per_request"] = static_cast<double>(polls) / total;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_GetBatch)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->UseRealTime();

// The same batch polled as the game polls: once per frame, `range(1)` ms apart
// (22 ms is a 45 fps frame). Reports the frames a batch needs, the requests
// completed per frame and the time spent inside Poll() per request.
void BM_GetBatchPerFrame(benchmark::State& state) {
    const std::string url = Server().Url("/price");
    CurlHttpTransport transport;
    HttpClient client(transport);
    const auto batch = static_cast<size_t>(state.range(0));
    const auto frameGap = std::chrono::milliseconds(state.range(1));
    int64_t frames = 0;
    std::chrono::nanoseconds inPoll{0};
    for (auto _ : state) {
        std::vector<std::shared_ptr<HttpRequest>> requests;
        for (size_t i = 0; i < batch; ++i) requests.push_back(client.Get(url));
        while (client.Pending() > 0) {
            std::this_thread::sleep_for(frameGap);
            const auto start = std::chrono::steady_clock::now();
            client.Poll();
            inPoll += std::chrono::steady_clock::now() - start;
            ++frames;
        }
    }
    const auto total = static_cast<double>(state.iterations() * state.range(0));
    state.counters["frames_per_batch"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["requests_per_frame"] = total / static_cast<double>(frames);
    state.counters["poll_us_per_request"] =
        std::chrono::duration<double, std::micro>(inPoll).count() / total;
}
BENCHMARK(BM_GetBatchPerFrame)
    ->Args({4, 1})
    ->Args({16, 1})
    ->Args({64, 1})
    ->Args({4, 22})
    ->Args({16, 22})
    ->Args({64, 22})
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
