// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers

// Throughput and latency of the stand-in server under 8 client threads, each on its
// own kept-alive connection: GETs of a free board file and set_text.php posts that
// replace one board file (each an fsync'ed atomic write, all to the same file). After
// the table, the median and 99th percentile latency of each benchmark's final run.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Log.h"
#include "services/StandInServer.h"

namespace {

using dravel::services::ServerOptions;
using dravel::services::StandInServer;

class BenchServer {
  public:
    BenchServer() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dravel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        ServerOptions options;
        options.dataDir = folder_;
        options.marketSeed = 1;
        started_ = server_.Start(options);
    }
    ~BenchServer() {
        server_.Stop();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    bool Started() const { return started_; }
    int Port() const { return server_.Port(); }

  private:
    std::filesystem::path folder_;
    StandInServer server_;
    bool started_ = false;
};

BenchServer& Server() {
    static BenchServer server;
    return server;
}

// Latencies in microseconds of the latest run of each benchmark.
class Latencies {
  public:
    void Clear(const std::string& name) {
        std::lock_guard lock(mutex_);
        samples_[name].clear();
    }
    void Add(const std::string& name, const std::vector<double>& samples) {
        std::lock_guard lock(mutex_);
        auto& all = samples_[name];
        all.insert(all.end(), samples.begin(), samples.end());
    }
    void Print() {
        std::lock_guard lock(mutex_);
        for (auto& [name, all] : samples_) {
            std::vector<double>& samples = all;  // lambdas capture variables, not bindings
            if (samples.empty()) continue;
            std::sort(samples.begin(), samples.end());
            const auto at = [&](double share) {
                return samples[static_cast<size_t>(share *
                                                   static_cast<double>(samples.size() - 1))];
            };
            std::printf("%-28s median %8.1f us   p99 %8.1f us   (%zu requests)\n", name.c_str(),
                        at(0.5), at(0.99), samples.size());
        }
    }

  private:
    std::mutex mutex_;
    std::map<std::string, std::vector<double>> samples_;
};

Latencies& AllLatencies() {
    static Latencies latencies;
    return latencies;
}

std::string BoardDocument() {
    std::string list;
    for (int i = 1; i <= 10; ++i) {
        if (!list.empty()) list += ",";
        list += "{\"Nick\":\"광부" + std::to_string(i) + "\",\"Num\":\"" + std::to_string(i) +
                "\",\"Text\":\"오늘 비트코인 채굴 잘 되네요 " + std::to_string(i) + "\"}";
    }
    return "{\"List\":[" + list + "]}";
}

// Runs `request` once per iteration on this thread's connection and records latencies.
template <typename Request>
void Measure(benchmark::State& state, const std::string& name, Request request) {
    if (!Server().Started()) {
        state.SkipWithError("the server did not start");
        return;
    }
    if (state.thread_index() == 0) AllLatencies().Clear(name);
    httplib::Client client("127.0.0.1", Server().Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result result = request(client);
        const auto end = std::chrono::steady_clock::now();
        if (!result || result->status != 200) {
            state.SkipWithError("a request failed");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    AllLatencies().Add(name, samples);
}

void GetBoardFile(benchmark::State& state) {
    Measure(state, "GetBoardFile",
            [](httplib::Client& client) { return client.Get("/Dravel/TXT/FreeBoard_krw.txt"); });
}

void PostSetText(benchmark::State& state) {
    const httplib::Params form{{"file", "TXT/FreeBoard_jpy.txt"}, {"data", BoardDocument()}};
    Measure(state, "PostSetText",
            [&form](httplib::Client& client) { return client.Post("/Dravel/set_text.php", form); });
}

BENCHMARK(GetBoardFile)->Threads(8)->UseRealTime();
BENCHMARK(PostSetText)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dravel::platform::Log::SetQuiet(true);
    benchmark::RunSpecifiedBenchmarks();
    AllLatencies().Print();
    benchmark::Shutdown();
    return 0;
}
