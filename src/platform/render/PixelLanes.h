// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Four ARGB8888 pixels as eight 16-bit vector lanes, two channels to a lane:
// `Low` holds blue and red (even and odd lanes), `High` green and alpha. The
// arithmetic is SDL's own for blending: products of two bytes divided by 255,
// rounded down, exactly.

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace dravel::platform {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 pixels are read as bytes B, G, R, A");

struct PixelLanes {
    using Lanes = uint16_t __attribute__((vector_size(16)));

    static constexpr int kPixels = 4;

    // `count` pixels (at most four) from `at`; the rest zero.
    static Lanes Load(const uint32_t* at, int count = kPixels) {
        Lanes lanes{};
        std::memcpy(&lanes, at, static_cast<size_t>(count) * sizeof(uint32_t));
        return lanes;
    }
    static void Store(Lanes lanes, uint32_t* at, int count = kPixels) {
        std::memcpy(at, &lanes, static_cast<size_t>(count) * sizeof(uint32_t));
    }
    static Lanes Low(Lanes pixels) { return pixels & 0xFF; }
    static Lanes High(Lanes pixels) { return pixels >> 8; }
    static Lanes Join(Lanes low, Lanes high) { return low | high << 8; }
    // Each lane times `factor` / 255, rounded down: (x + 1 + (x >> 8)) >> 8 is
    // x / 255 for every product of two bytes.
    static Lanes Scale(Lanes bytes, Lanes factor) {
        const Lanes x = bytes * factor;
        return (x + 1 + (x >> 8)) >> 8;
    }
    // The same colour in all four pixels' lanes of `Low` or `High`.
    static Lanes Pair(uint8_t even, uint8_t odd) {
        return Lanes{even, odd, even, odd, even, odd, even, odd};
    }
};

}  // namespace dravel::platform
