// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The game's one source of randomness. Seeded for repeatable headless runs;
// tests script draws: each scripted value is returned, as it stands, by the
// next draw of any kind ("a uniform draw of 0.5").

#include <cstdint>
#include <deque>
#include <random>

namespace dravel::platform {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A float drawn uniformly from a to b, both ends possible.
    float Range(float a, float b);
    double RangeDouble(double a, double b);
    // A whole number drawn uniformly from a to b, both ends included.
    int32_t Range(int32_t a, int32_t b);
    // A float from 0 to 1, both ends possible.
    float Value() { return Range(0.0f, 1.0f); }

    void Script(double value) { scripted_.push_back(value); }
    void ClearScript() { scripted_.clear(); }
    size_t ScriptedLeft() const { return scripted_.size(); }

  private:
    bool TakeScripted(double& value);

    std::mt19937_64 engine_;
    std::deque<double> scripted_;
};

}  // namespace dravel::platform
