// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Note names of the recipes ("C4", "F#5", "Bb3") as equal-tempered
// frequencies, with A4 at 440 Hz.

#include <optional>
#include <string_view>

namespace dravel::platform {

class SynthPitch {
  public:
    // The frequency in Hz, or nothing when the name is not a note.
    static std::optional<double> FromName(std::string_view name);
    // The frequency `semitones` above (or below) `frequency`.
    static double Shift(double frequency, double semitones);
};

}  // namespace dravel::platform
