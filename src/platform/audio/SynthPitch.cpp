// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SynthPitch.h"

#include <charconv>
#include <cmath>

namespace dravel::platform {
namespace {

// Turns a note name into a frequency by counting semitones from A4. The letter gives a semitone
// within the octave, an accidental moves it by one, and the octave number completes a key number
// whose distance from A4 goes to Shift. Text that fails a step gives nullopt.
std::optional<int> LetterSemitone(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<double> SynthPitch::FromName(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    const std::optional<int> letter = LetterSemitone(name.front());
    if (!letter) return std::nullopt;
    name.remove_prefix(1);
    int semitone = *letter;
    if (name.front() == '#' || name.front() == 'b') {
        semitone += name.front() == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), octave);
    // The end check rejects trailing text, so "C4x" is no note; a bare "C#" fails because no
    // digits are left to read.
    if (error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) {
        return std::nullopt;
    }
    // "Bb3" gives 12 * 4 + 10 = 58, which is 11 semitones below A4 at 69, or about 233.08 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return Shift(440.0, midi - 69);
}

double SynthPitch::Shift(double frequency, double semitones) {
    return frequency * std::exp2(semitones / 12.0);
}

}  // namespace dravel::platform
