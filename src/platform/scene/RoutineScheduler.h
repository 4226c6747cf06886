// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Resumes the timed routines whose waits are over, once per frame, in the
// order they began. Routines are owned by their components; the scheduler's
// list only points at them, and a routine stopped during the pass leaves a
// hole there at once, so it is never touched again. Holes are closed after
// a pass once they are a good part of the list.

#include <cstddef>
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
    size_t Count() const { return order_.size() - holes_; }

    bool IsDue(const RoutineState& state) const;
    // Parks a routine on `wait`, its durations made deadlines from now.
    void Park(RoutineState& state, Wait wait);

  private:
    // Closes the holes that stopped routines left in the list.
    void CloseHoles();
    // Sets when a listed routine can next be due; a routine not in the list is left alone.
    void SetNotBefore(const RoutineState& state, double time);

    const Clock* clock_ = nullptr;
    // Each routine knows its place here (RoutineState::slot).
    std::vector<RoutineState*> order_;
    // Beside each routine, the game time before which it cannot be due: the
    // deadline of a wait in game seconds, otherwise any time. A pass reads a
    // routine itself only once this is reached, so waiting ones stay cold.
    std::vector<double> notBefore_;
    size_t holes_ = 0;
};

}  // namespace dravel::platform
