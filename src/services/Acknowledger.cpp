// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/Acknowledger.h"

#include <utility>

#include "services/BriefSpin.h"

namespace dravel::services {
namespace {

// How long the thread looks for the next batch before it sleeps: longer than a sync.
constexpr std::chrono::microseconds kSpinForBatches{250};

}  // namespace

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
        handed_.store(true, std::memory_order_release);
    }
    work_.notify_one();
}

void Acknowledger::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
        if (batches_.empty()) return;
        std::deque<Batch> batches = std::exchange(batches_, {});
        handed_.store(false, std::memory_order_relaxed);
        lock.unlock();
        for (const Batch& batch : batches) {
            for (const SharedTextStore::Done& done : batch.dones) done(batch.stored);
        }
        batches.clear();  // lets go of the connections before the spin
        SpinUntil([this] { return handed_.load(std::memory_order_acquire); }, kSpinForBatches);
        lock.lock();
    }
}

}  // namespace dravel::services
