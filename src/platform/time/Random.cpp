// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/time/Random.h"

#include <algorithm>
#include <cmath>

namespace dravel::platform {

// Serves each draw from the queue of scripted values first and from the seeded engine once that
// queue is empty. A scripted value is not clamped to the bounds and does not advance the engine's
// sequence.
bool Random::TakeScripted(double& value) {
    if (scripted_.empty()) return false;
    value = scripted_.front();
    scripted_.pop_front();
    return true;
}

double Random::RangeDouble(double a, double b) {
    double v;
    if (TakeScripted(v)) return v;
    if (b < a) std::swap(a, b);
    // 53 random bits over [0, 1] inclusive of both ends.
    const double unit =
        static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    // The shift leaves a 53-bit integer, and dividing by the largest such integer makes unit
    // exactly 1 at the top, so b can be reached.
    return a + (b - a) * unit;
}

float Random::Range(float a, float b) { return static_cast<float>(RangeDouble(a, b)); }

int32_t Random::Range(int32_t a, int32_t b) {
    double v;
    // Scripted values are rounded, halves away from zero: 2.5 gives 3.
    if (TakeScripted(v)) return static_cast<int32_t>(std::llround(v));
    // The distribution requires a <= b, so reversed bounds are swapped first.
    if (b < a) std::swap(a, b);
    std::uniform_int_distribution<int64_t> dist(a, b);
    return static_cast<int32_t>(dist(engine_));
}

}  // namespace dravel::platform
