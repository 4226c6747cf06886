// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/MemoryTrimmer.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace dravel::services {

MemoryTrimmer::MemoryTrimmer(std::function<void()> beforeRelease)
    : beforeRelease_(std::move(beforeRelease)),
      settled_{FreeBytes(), ResidentBytes()},
      releasedResident_(settled_.resident) {}

MemoryTrimmer::~MemoryTrimmer() { Stop(); }

void MemoryTrimmer::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MemoryTrimmer::ShareOneArena() { mallopt(M_ARENA_MAX, 1); }

void MemoryTrimmer::Start() {
    thread_ = std::thread([this] { Run(); });
}

size_t MemoryTrimmer::FreeBytes() { return mallinfo2().fordblks; }

size_t MemoryTrimmer::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

bool MemoryTrimmer::Tick() {
    // Released pages stay counted as free, so freeing shows as more free bytes, and
    // released pages used and freed again as more resident ones. A release in the middle
    // of a burst shows as the process shrinking by itself once the burst ends: blocks
    // that threads keep cached are not counted free, but what the burst left in use
    // meanwhile went away.
    const Sizes now{FreeBytes(), ResidentBytes()};
    settled_ = {std::min(settled_.free, now.free), std::min(settled_.resident, now.resident)};
    if (now.free <= settled_.free + kSlackBytes &&
        now.resident <= settled_.resident + kSlackBytes &&
        now.resident + kSlackBytes >= releasedResident_) {
        return false;
    }
    if (beforeRelease_) beforeRelease_();
    malloc_trim(0);
    settled_ = {FreeBytes(), ResidentBytes()};
    releasedResident_ = settled_.resident;
    return true;
}

void MemoryTrimmer::Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kPeriod, [this] { return stopping_; })) Tick();
}

}  // namespace dravel::services
