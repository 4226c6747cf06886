// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "services/SeededWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dravel::services {
namespace {

// Computes a walk's value at a step by halving the span around it, drawing each midpoint from a
// hash of seed and step. Nothing is stored between calls, so neighbouring steps agree because they
// share the same midpoints.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A uniform draw in (0, 1) from the top 53 bits.
double Unit(std::uint64_t bits) { return (static_cast<double>(bits >> 11) + 0.5) * 0x1.0p-53; }

}  // namespace

SeededWalk::SeededWalk(std::uint64_t seed, double stepDeviation, std::int64_t window)
    : seed_(Mix(seed)), stepDeviation_(stepDeviation), window_(window) {}

// The draw depends only on seed and step, never on the path taken. Unit never gives 0, which keeps
// the logarithm finite.
double SeededWalk::Normal(std::int64_t step) const {
    const std::uint64_t first = Mix(seed_ ^ static_cast<std::uint64_t>(step));
    const std::uint64_t second = Mix(first);
    // Box-Muller.
    return std::sqrt(-2.0 * std::log(Unit(first))) *
           std::cos(2.0 * std::numbers::pi * Unit(second));
}

double SeededWalk::At(std::int64_t step) const {
    step = std::clamp<std::int64_t>(step, 0, kSpan);
    std::int64_t low = 0;
    std::int64_t high = kSpan;
    double lowValue = 0.0;
    double highValue = stepDeviation_ * std::sqrt(static_cast<double>(kSpan)) * Normal(kSpan);
    // At most 40 halvings; step 2^39 is the first midpoint and stops after one.
    while (high - low > 1 && step != low && step != high) {
        const std::int64_t middle = low + (high - low) / 2;
        // Given both ends, a walk's midpoint lies at their mean with a quarter of the
        // interval's variance.
        const double spread = stepDeviation_ * std::sqrt(static_cast<double>(high - low)) / 2.0;
        const double middleValue = (lowValue + highValue) / 2.0 + spread * Normal(middle);
        if (step < middle) {
            high = middle;
            highValue = middleValue;
        } else {
            low = middle;
            lowValue = middleValue;
        }
    }
    return step == high ? highValue : lowValue;
}

// Before a full window has passed, the clamp makes the second term 0: with window 10, Drift(5) is
// At(5).
double SeededWalk::Drift(std::int64_t step) const { return At(step) - At(step - window_); }

}  // namespace dravel::services
