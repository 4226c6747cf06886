// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SynthPitch.h"

namespace dravel::platform {
namespace {

// Small fixed-seed generator: white noise that repeats exactly between runs.
class NoiseSource {
  public:
    // Turns a recipe into 16-bit stereo samples by summing its voices in a float buffer. Render
    // sizes the buffer with FrameCount, then MixVoice walks the notes of each voice, taking a Wave
    // sample, smoothing it, shaping it with Envelope and panning it. The recipe volume and the
    // clamp are applied to the finished sum, so voices may exceed full range while being mixed. A
    // zero seed becomes 1 because the shift and xor steps in Next would keep a zero state at zero.
    explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2 to the 31 gives 0 to 2, and subtracting 1 centres that on zero: a state of
        // 3221225472 gives 0.5.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

float Envelope(const SynthEnvelope& env, double t, double held) {
    const auto levelAt = [&env](double time) {
        // For times from zero up, the strict comparisons skip an attack or decay of zero length,
        // so neither is divided by.
        if (time < env.attack) return static_cast<float>(time / env.attack);
        const double intoDecay = time - env.attack;
        if (intoDecay < env.decay) {
            return static_cast<float>(1.0 - (1.0 - env.sustain) * intoDecay / env.decay);
        }
        return env.sustain;
    };
    if (t < held) return levelAt(t);
    if (env.release <= 0.0f) return 0.0f;
    // The release fades from the level reached when the note ended, not from sustain. With attack
    // 0.1, decay 0.2, sustain 0.5 and a note of 0.2 seconds that level is 0.75; halfway through
    // the release it is 0.375.
    const double fade = 1.0 - (t - held) / env.release;
    return fade <= 0.0 ? 0.0f : levelAt(held) * static_cast<float>(fade);
}

float Wave(SynthWave wave, double phase, float duty, NoiseSource& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case SynthWave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case SynthWave::Triangle:
            // Starts at -1, passes 0 at a quarter cycle and peaks at 1 in the middle.
            return static_cast<float>(1.0 - 4.0 * std::abs(cycle - 0.5));
        case SynthWave::Square:
            return cycle < duty ? 1.0f : -1.0f;
        case SynthWave::Saw:
            return static_cast<float>(2.0 * cycle - 1.0);
        case SynthWave::Noise:
            return noise.Next();
    }
    return 0.0f;
}

struct StereoGain {
    float left;
    float right;
};

// A pan of 0.5 gives 0.5 left and 1 right; the centre leaves both whole.
StereoGain PanGain(float pan) { return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)}; }

// Adds one voice into the float mix; `wrap` folds tails past the end to the start.
void MixVoice(const SynthVoice& voice, uint32_t seed, bool wrap, std::vector<float>& mix) {
    const size_t frames = mix.size() / 2;
    if (frames == 0) return;
    NoiseSource noise(seed);
    const StereoGain pan = PanGain(voice.pan);
    // Coefficient of a one-pole low-pass: a cutoff of 1000 Hz gives about 0.133. Without a cutoff
    // it is 1, which passes the wave through unchanged.
    const float smoothing = voice.cutoff ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> *
                                                           *voice.cutoff / Synth::kSampleRate)
                                         : 1.0f;
    // The filter and noise states carry over from note to note, while the phase restarts with
    // each.
    float filtered = 0.0f;
    for (const SynthNote& note : voice.notes) {
        const auto first = static_cast<size_t>(std::lround(note.start * Synth::kSampleRate));
        const auto count = static_cast<size_t>(
            std::ceil((note.length + voice.envelope.release) * Synth::kSampleRate));
        double phase = 0.0;
        for (size_t i = 0; i < count; ++i) {
            // In a loop of 1000 frames, frame 1010 lands on frame 10.
            const size_t at = wrap ? (first + i) % frames : first + i;
            // Reached only without wrap. The count is rounded up while the buffer length is
            // rounded to nearest, so a tail can overrun slightly.
            if (at >= frames) break;
            const double t = static_cast<double>(i) / Synth::kSampleRate;
            // Runs from 0 to 1 over the note and stays at 1 through the release, so the slide
            // holds its final pitch.
            const double bend = note.length > 0.0 ? std::min(t / note.length, 1.0) : 0.0;
            // Summing small steps keeps the wave continuous while the frequency slides; computing
            // phase from t and the current frequency would make it jump.
            phase += SynthPitch::Shift(note.frequency, voice.slide * bend) / Synth::kSampleRate;
            filtered += smoothing * (Wave(voice.wave, phase, voice.duty, noise) - filtered);
            const float value = filtered * Envelope(voice.envelope, t, note.length) * voice.gain;
            mix[2 * at] += value * pan.left;
            mix[2 * at + 1] += value * pan.right;
        }
    }
}

int16_t ToSample(float value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

size_t Synth::FrameCount(const SynthRecipe& recipe) {
    if (recipe.loopSeconds) {
        return static_cast<size_t>(std::lround(*recipe.loopSeconds * kSampleRate));
    }
    double end = 0.0;
    for (const SynthVoice& voice : recipe.voices) {
        for (const SynthNote& note : voice.notes) {
            // Takes the latest end over all notes, as an early long note can outlast a later one.
            // With no notes the length is 0 and MixVoice returns at once.
            end = std::max(end, note.start + note.length + voice.envelope.release);
        }
    }
    return static_cast<size_t>(std::lround(end * kSampleRate));
}

SynthPcm Synth::Render(const SynthRecipe& recipe) {
    std::vector<float> mix(FrameCount(recipe) * kChannels, 0.0f);
    uint32_t seed = 0x2545F491u;
    for (const SynthVoice& voice : recipe.voices) {
        MixVoice(voice, seed, recipe.loopSeconds.has_value(), mix);
        // Advances for every voice, noise or not, so a voice's noise depends on its position in
        // the recipe. The unsigned arithmetic wraps by definition.
        seed = seed * 1664525u + 1013904223u;
    }
    SynthPcm pcm;
    pcm.samples.reserve(mix.size());
    for (const float value : mix) pcm.samples.push_back(ToSample(value * recipe.volume));
    return pcm;
}

}  // namespace dravel::platform
