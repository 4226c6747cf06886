// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Eight ARGB8888 pixels as sixteen 16-bit vector lanes, two channels to a
// lane: `Low` holds blue and red (even and odd lanes), `High` green and alpha.
// The arithmetic is SDL's own for blending: products of two bytes divided by
// 255, rounded down, exactly. The loops over them are built twice (kLoops):
// for processors with AVX2, which take the eight pixels in one step, and for
// any other, which take them in two.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dravel::platform {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 pixels are read as bytes B, G, R, A");

// On the functions that loop over pixel lanes.
#define DRAVEL_PIXEL_LOOPS __attribute__((target_clones("avx2", "default")))
// On the helpers they call, so that each build of a loop has its own copy;
// lanes are never passed between functions, so their ABI does not matter.
#define DRAVEL_LANES [[gnu::always_inline]] inline
#pragma GCC diagnostic ignored "-Wpsabi"

struct PixelLanes {
    using Lanes = uint16_t __attribute__((vector_size(32)));

    static constexpr int kPixels = 8;

    // The pixel at column `x` of row `y` of a 32-bit surface.
    template <class Pixel>
    DRAVEL_LANES static Pixel* At(void* pixels, int pitch, int x, int y) {
        return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(pixels) +
                                        static_cast<ptrdiff_t>(y) * pitch) +
               x;
    }
    DRAVEL_LANES static uint32_t* At(SDL_Surface* surface, int x, int y) {
        return At<uint32_t>(surface->pixels, surface->pitch, x, y);
    }
    DRAVEL_LANES static const uint32_t* At(const SDL_Surface& surface, int x, int y) {
        return At<const uint32_t>(surface.pixels, surface.pitch, x, y);
    }

    // `count` pixels (at most eight) from `at`; the rest zero.
    DRAVEL_LANES static Lanes Load(const uint32_t* at, int count = kPixels) {
        Lanes lanes{};
        std::memcpy(&lanes, at, static_cast<size_t>(count) * sizeof(uint32_t));
        return lanes;
    }
    DRAVEL_LANES static void Store(Lanes lanes, uint32_t* at, int count = kPixels) {
        std::memcpy(at, &lanes, static_cast<size_t>(count) * sizeof(uint32_t));
    }
    DRAVEL_LANES static Lanes Low(Lanes pixels) { return pixels & 0xFF; }
    DRAVEL_LANES static Lanes High(Lanes pixels) { return pixels >> 8; }
    DRAVEL_LANES static Lanes Join(Lanes low, Lanes high) { return low | high << 8; }
    // Each lane times `factor` / 255, rounded down: (x + 1 + (x >> 8)) >> 8 is
    // x / 255 for every product of two bytes.
    DRAVEL_LANES static Lanes Scale(Lanes bytes, Lanes factor) {
        const Lanes x = bytes * factor;
        return (x + 1 + (x >> 8)) >> 8;
    }
    // The same colour in all eight pixels' lanes of `Low` or `High`.
    DRAVEL_LANES static Lanes Pair(uint8_t even, uint8_t odd) {
        return Lanes{even, odd, even, odd, even, odd, even, odd,
                     even, odd, even, odd, even, odd, even, odd};
    }
    // Each pixel's odd lane (red of `Low`, alpha of `High`) in both of its lanes.
    DRAVEL_LANES static Lanes Odd(Lanes lanes) {
        return __builtin_shufflevector(lanes, lanes, 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13,
                                       15, 15);
    }
};

}  // namespace dravel::platform
