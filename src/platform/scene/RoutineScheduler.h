// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Resumes the timed routines whose waits are over, once per frame. Routines are
// owned by their components; the scheduler only knows them by serial number so
// that a routine stopped during the pass is never touched again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/scene/Routine.h"

namespace dravel::platform {

class Clock;

class RoutineScheduler {
  public:
    void SetClock(const Clock* clock) { clock_ = clock; }
    const Clock* GetClock() const { return clock_; }

    void Add(RoutineState& state);
    void Remove(const RoutineState& state);
    // Runs a routine from where it stands until its next wait; afterwards the
    // owner drops it if it finished or was stopped meanwhile.
    void Resume(RoutineState& state);
    // Resumes every routine whose wait is over.
    void RunDue();
    size_t Count() const { return states_.size(); }

    bool IsDue(const RoutineState& state) const;
    void Stamp(Wait& wait) const;

  private:
    const Clock* clock_ = nullptr;
    uint64_t nextSerial_ = 1;
    std::unordered_map<uint64_t, RoutineState*> states_;
    std::vector<uint64_t> order_;
};

}  // namespace dravel::platform
