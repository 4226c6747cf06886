// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Gives the memory that the allocator keeps after a burst back to the system. Freed
// memory stays with the allocator's per-thread arenas, pinned there by the few
// blocks that live on; so once a period, when more than a slack was freed since the
// last release, the free pages of every arena are released. A server that served a
// crowd of clients (hostile or not) so returns to its idle size.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace dravel::services {

class MemoryTrimmer {
  public:
    static constexpr size_t kSlackBytes = 256 << 10;
    static constexpr std::chrono::seconds kPeriod{1};

    MemoryTrimmer();
    // Stops the ticking thread.
    ~MemoryTrimmer();
    MemoryTrimmer(const MemoryTrimmer&) = delete;
    MemoryTrimmer& operator=(const MemoryTrimmer&) = delete;

    // Starts a thread of its own that ticks once a period.
    void Start();
    // One look: releases the free pages when more than the slack was freed since the
    // last release. True when it released.
    bool Tick();
    // The bytes the allocator holds free, released or not.
    static size_t FreeBytes();

  private:
    void Run();

    size_t settled_;  // free bytes at the last release, or the fewest since
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dravel::services
