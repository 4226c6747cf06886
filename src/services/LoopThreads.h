// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Runs each event loop on a thread of its own. Renew hands the loops, one at a time,
// to fresh threads: a thread keeps a cache of the blocks it freed last for as long as
// it lives, pinning their pages after a burst of clients, and a thread that ends gives
// them back to the allocator. A loop stops for the handover only between two handlers;
// what it was waiting for waits on. After its last handler a thread spins on its loop
// for a short while before it sleeps (BriefSpin.h).

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dravel::services {

class LoopThreads {
  public:
    // The threads are named `name`.
    LoopThreads(std::vector<std::unique_ptr<boost::asio::io_context>>& loops, const char* name);
    ~LoopThreads();
    LoopThreads(const LoopThreads&) = delete;
    LoopThreads& operator=(const LoopThreads&) = delete;

    void Start();
    void Renew();
    // Stops the loops and joins their threads; Renew does nothing after.
    void Stop();

  private:
    std::thread RunOnNewThread(boost::asio::io_context& loop) const;
    static void StopAndJoin(boost::asio::io_context& loop, std::thread& thread);

    std::vector<std::unique_ptr<boost::asio::io_context>>& loops_;
    const char* const name_;
    // A loop with no connection yet must wait for one, not return.
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> busy_;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace dravel::services
