// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/LoopThreads.h"

#include <pthread.h>

#include "services/BriefSpin.h"

namespace dravel::services {
namespace {

// How long a loop's thread looks for more work after its last handler before it sleeps:
// longer than a write's flush, so that its answer and the client's next request find the
// thread awake.
constexpr std::chrono::microseconds kSpinAfterWork{250};

void RunSpinning(boost::asio::io_context& loop) {
    const auto handledOrStopped = [&loop] { return loop.poll() > 0 || loop.stopped(); };
    while (loop.run_one() > 0) {
        while (SpinUntil(handledOrStopped, kSpinAfterWork) && !loop.stopped()) {
        }
    }
}

}  // namespace

LoopThreads::LoopThreads(std::vector<std::unique_ptr<boost::asio::io_context>>& loops,
                         const char* name)
    : loops_(loops), name_(name) {}

LoopThreads::~LoopThreads() { Stop(); }

void LoopThreads::Start() {
    std::lock_guard lock(mutex_);
    for (auto& loop : loops_) {
        busy_.push_back(boost::asio::make_work_guard(*loop));
        threads_.push_back(RunOnNewThread(*loop));
    }
}

void LoopThreads::Renew() {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < threads_.size(); ++i) {
        StopAndJoin(*loops_[i], threads_[i]);
        loops_[i]->restart();
        threads_[i] = RunOnNewThread(*loops_[i]);
    }
}

void LoopThreads::Stop() {
    std::lock_guard lock(mutex_);
    for (auto& loop : loops_) loop->stop();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

std::thread LoopThreads::RunOnNewThread(boost::asio::io_context& loop) const {
    return std::thread([&loop, name = name_] {
        pthread_setname_np(pthread_self(), name);
        RunSpinning(loop);
    });
}

void LoopThreads::StopAndJoin(boost::asio::io_context& loop, std::thread& thread) {
    loop.stop();
    thread.join();
}

}  // namespace dravel::services
