// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SurfaceFill.h"

#include <cstdint>

namespace dravel::platform {
namespace {

constexpr uint32_t kLowBytes = 0x00FF00FFu;

// Two 8-bit channels (bits 0-7 and 16-23) each times `factor` / 255, rounded
// down: (x + 1 + (x >> 8)) >> 8 is x / 255 for every product of two bytes.
uint32_t ScalePair(uint32_t pair, uint32_t factor) {
    const uint32_t x = pair * factor;
    return ((x + 0x00010001u + ((x >> 8) & kLowBytes)) >> 8) & kLowBytes;
}

uint32_t Premultiplied(SDL_Color c) {
    const uint32_t a = c.a;
    const uint32_t rb = ScalePair(uint32_t{c.r} << 16 | c.b, a);
    const uint32_t ag = a << 16 | ScalePair(c.g, a);
    return ag << 8 | rb;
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
    const uint32_t keep = 255u - color.a;
    const uint32_t add = Premultiplied(color);
    auto* const pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface->pitch) +
            clipped.x;
        for (int x = 0; x < clipped.w; ++x) {
            const uint32_t d = row[x];
            row[x] =
                (ScalePair(d >> 8 & kLowBytes, keep) << 8 | ScalePair(d & kLowBytes, keep)) + add;
        }
    }
}

}  // namespace dravel::platform
