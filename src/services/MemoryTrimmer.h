// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Gives the memory that the allocator keeps after a burst back to the system. Freed
// memory stays with the allocator, pinned there by the few blocks that live on; so once
// a period, when more than a slack was freed or the process grew by more than it since
// the last release, the free pages are released. The allocator releases the top of its
// main arena only, never of a per-thread one, so a process that trims has its threads
// share the main arena (ShareOneArena). A server that served a crowd of clients
// (hostile or not) so returns to its idle size.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace dravel::services {

class MemoryTrimmer {
  public:
    static constexpr size_t kSlackBytes = 256 << 10;
    static constexpr std::chrono::seconds kPeriod{1};

    // `beforeRelease`, when given, runs before each release, so that what it frees is
    // released too.
    explicit MemoryTrimmer(std::function<void()> beforeRelease = {});
    ~MemoryTrimmer();
    MemoryTrimmer(const MemoryTrimmer&) = delete;
    MemoryTrimmer& operator=(const MemoryTrimmer&) = delete;

    // Has every thread that allocates for the first time after the call take the main
    // arena instead of one of its own, whose top a release leaves resident. Call before
    // the process starts threads; it changes the allocator of the whole process.
    static void ShareOneArena();
    // Starts a thread of its own that ticks once a period.
    void Start();
    // Stops the ticking thread.
    void Stop();
    // One look: releases the free pages when, since the last release, more than the
    // slack was freed, the process grew by more than the slack or it shrank by more than
    // the slack by itself. True when it released.
    bool Tick();
    // The bytes the allocator holds free, released or not.
    static size_t FreeBytes();
    // The resident size of this process.
    static size_t ResidentBytes();

  private:
    void Run();

    struct Sizes {
        size_t free = 0;
        size_t resident = 0;
    };

    const std::function<void()> beforeRelease_;
    Sizes settled_;            // at the last release, or the least of each since
    size_t releasedResident_;  // at the last release
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dravel::services
