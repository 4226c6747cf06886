// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/MemoryTrimmer.h"

#include <malloc.h>

#include <algorithm>

namespace dravel::services {

MemoryTrimmer::MemoryTrimmer() : settled_(FreeBytes()) {}

MemoryTrimmer::~MemoryTrimmer() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MemoryTrimmer::Start() {
    thread_ = std::thread([this] { Run(); });
}

size_t MemoryTrimmer::FreeBytes() { return mallinfo2().fordblks; }

bool MemoryTrimmer::Tick() {
    // Released pages stay counted as free: only what was freed since counts.
    const size_t free = FreeBytes();
    settled_ = std::min(settled_, free);
    if (free <= settled_ + kSlackBytes) return false;
    malloc_trim(0);
    settled_ = free;
    return true;
}

void MemoryTrimmer::Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kPeriod, [this] { return stopping_; })) Tick();
}

}  // namespace dravel::services
