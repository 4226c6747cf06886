// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A random walk over whole steps whose value at any step can be read directly, with no
// state: the walk is laid out by midpoint displacement over a span of 2^40 steps (each
// midpoint drawn from a hash of the seed and its step, so equal seeds give equal walks).
// Drift() reads the walk's rise over a trailing window, which wanders like a walk from
// step to step but stays near zero over long times: market prices read from it move
// every step yet never run away.

#include <cstdint>

namespace dravel::services {

class SeededWalk {
  public:
    static constexpr std::int64_t kSpan = std::int64_t{1} << 40;

    // `stepDeviation`: standard deviation of one step; `window`: steps of the trailing
    // window that Drift reads over.
    SeededWalk(std::uint64_t seed, double stepDeviation, std::int64_t window);

    // The walk at `step` (clamped to 0..kSpan); 0 at step 0.
    double At(std::int64_t step) const;
    // At(step) - At(step - window).
    double Drift(std::int64_t step) const;

  private:
    double Normal(std::int64_t step) const;

    std::uint64_t seed_;
    double stepDeviation_;
    std::int64_t window_;
};

}  // namespace dravel::services
