// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/Acknowledger.h"

#include <utility>

namespace dravel::services {

Acknowledger::Acknowledger() : thread_([this] { Run(); }) {}

Acknowledger::~Acknowledger() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void Acknowledger::Hand(std::vector<SharedTextStore::Done> dones, bool stored) {
    {
        std::lock_guard lock(mutex_);
        batches_.push_back({std::move(dones), stored});
    }
    work_.notify_one();
}

void Acknowledger::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
        if (batches_.empty()) return;
        std::deque<Batch> batches = std::exchange(batches_, {});
        lock.unlock();
        for (const Batch& batch : batches) {
            for (const SharedTextStore::Done& done : batch.dones) done(batch.stored);
        }
        lock.lock();
    }
}

}  // namespace dravel::services
