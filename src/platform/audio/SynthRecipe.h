// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The value form of one sound recipe, as the recipe book reads it from
// assets/sounds and the synth renders it: voices of timed notes, each voice
// with its waveform, envelope, gain and pan. All times are in seconds.

#include <optional>
#include <vector>

namespace dravel::platform {

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };

// Attack to full level, decay to the sustain level, hold, release to silence.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;  // level 0..1
    float release = 0.1f;
};

struct SynthNote {
    double start = 0.0;
    double length = 0.0;  // held time; the release follows it
    double frequency = 440.0;
};

struct SynthVoice {
    SynthWave wave = SynthWave::Sine;
    std::vector<SynthNote> notes;
    SynthEnvelope envelope;
    float gain = 1.0f;
    float pan = 0.0f;             // -1 left .. 1 right
    float slide = 0.0f;           // semitones the pitch glides over each held note
    float duty = 0.5f;            // pulse width of the square wave
    std::optional<float> cutoff;  // one-pole low-pass, Hz
};

struct SynthRecipe {
    std::vector<SynthVoice> voices;
    float volume = 1.0f;
    // Music: rendered exactly this long, and tails past the end wrap to the start.
    std::optional<double> loopSeconds;
};

}  // namespace dravel::platform
