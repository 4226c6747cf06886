// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Renders a sound recipe to 16-bit stereo PCM at 44.1 kHz. Rendering is pure
// arithmetic on the recipe (the noise generator has a fixed seed per voice), so
// the same recipe always gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/SynthRecipe.h"

namespace dravel::platform {

// Interleaved left/right samples.
struct SynthPcm {
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / 2; }
};

class Synth {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Length of the rendering: the loop length for music, otherwise up to the
    // end of the last note's release.
    static size_t FrameCount(const SynthRecipe& recipe);
    static SynthPcm Render(const SynthRecipe& recipe);
};

}  // namespace dravel::platform
