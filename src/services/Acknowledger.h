// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Calls the `done` of each write handed in, on a thread of its own and in the order
// they were handed in, so that the thread that hands them in goes on at once. The thread
// spins for a short while for the next batch before it sleeps (BriefSpin.h).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "services/SharedTextStore.h"

namespace dravel::services {

class Acknowledger {
  public:
    Acknowledger();
    // Calls the dones still handed in first.
    ~Acknowledger();
    Acknowledger(const Acknowledger&) = delete;
    Acknowledger& operator=(const Acknowledger&) = delete;

    // Calls each of `dones` with `stored`.
    void Hand(std::vector<SharedTextStore::Done> dones, bool stored);

  private:
    struct Batch {
        std::vector<SharedTextStore::Done> dones;
        bool stored;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable work_;  // a batch was handed in, or this stops
    std::deque<Batch> batches_;
    std::atomic<bool> handed_ = false;  // batches_ holds some: read by the spinning thread
    bool stopping_ = false;
    std::thread thread_;  // last: it uses everything above
};

}  // namespace dravel::services
