// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SurfaceFill.h"

#include <cstdint>
#include <cstring>

namespace dravel::platform {
namespace {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 pixels are read as bytes B, G, R, A");

// Four pixels at once as eight 16-bit lanes, each holding two channels.
using Lanes = uint16_t __attribute__((vector_size(16)));

// Each lane times `factor` / 255, rounded down: (x + 1 + (x >> 8)) >> 8 is
// x / 255 for every product of two bytes.
Lanes Scale(Lanes bytes, uint16_t factor) {
    const Lanes x = bytes * factor;
    return (x + 1 + (x >> 8)) >> 8;
}

// The colour premultiplied by its alpha, with the alpha itself, as four pixels.
Lanes Premultiplied(SDL_Color c) {
    const auto times = [a = c.a](uint8_t v) { return static_cast<uint8_t>(v * a / 255); };
    const uint8_t pixel[4] = {times(c.b), times(c.g), times(c.r), c.a};  // ARGB8888 in memory
    uint8_t bytes[16];
    for (int i = 0; i < 16; ++i) bytes[i] = pixel[i % 4];
    Lanes lanes;
    std::memcpy(&lanes, bytes, sizeof lanes);
    return lanes;
}

// Four pixels blended: each channel kept at `keep` / 255 plus the
// premultiplied colour, which never carries into the next channel.
Lanes Blended(Lanes pixels, uint16_t keep, Lanes add) {
    return (Scale(pixels & 0xFF, keep) | Scale(pixels >> 8, keep) << 8) + add;
}

// `count` pixels (at most four) at `at` blended.
void BlendFew(uint32_t* at, int count, uint16_t keep, Lanes add) {
    Lanes pixels{};
    const size_t bytes = static_cast<size_t>(count) * sizeof(uint32_t);
    std::memcpy(&pixels, at, bytes);
    pixels = Blended(pixels, keep, add);
    std::memcpy(at, &pixels, bytes);
}

}  // namespace

void SurfaceFill::Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect clipped;
    if (color.a == 0 || !SDL_IntersectRect(&rect, &surface->clip_rect, &clipped)) return;
    if (color.a == 255) {
        SDL_FillRect(surface, &clipped,
                     SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
        return;
    }
    Blend(surface, clipped, color);
}

void SurfaceFill::Blend(SDL_Surface* surface, const SDL_Rect& clipped, SDL_Color color) {
    const auto keep = static_cast<uint16_t>(255 - color.a);
    const Lanes add = Premultiplied(color);
    auto* const pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface->pitch) +
            clipped.x;
        int x = 0;
        for (; x + 4 <= clipped.w; x += 4) {
            Lanes pixels;
            std::memcpy(&pixels, row + x, sizeof pixels);
            pixels = Blended(pixels, keep, add);
            std::memcpy(row + x, &pixels, sizeof pixels);
        }
        if (x < clipped.w) BlendFew(row + x, clipped.w - x, keep, add);
    }
}

}  // namespace dravel::platform
