// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/LoopThreads.h"

#include <pthread.h>

namespace dravel::services {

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
        loop.run();
    });
}

void LoopThreads::StopAndJoin(boost::asio::io_context& loop, std::thread& thread) {
    loop.stop();
    thread.join();
}

}  // namespace dravel::services
