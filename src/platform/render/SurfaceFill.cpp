// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SurfaceFill.h"

#include <cstdint>
#include <cstring>

#include "platform/render/PixelLanes.h"

namespace dravel::platform {
namespace {

using Lanes = PixelLanes::Lanes;

// The colour premultiplied by its alpha, with the alpha itself, as eight pixels.
DRAVEL_LANES Lanes Premultiplied(SDL_Color c) {
    // The integer division rounds down: 200 at alpha 128 gives 25600 / 255 = 100.
    const auto times = [a = c.a](uint8_t v) { return static_cast<uint8_t>(v * a / 255); };
    // Blue and red go in the low half, green and alpha in the high half, matching how Blended()
    // splits the pixels it adds this to.
    return PixelLanes::Join(PixelLanes::Pair(times(c.b), times(c.r)),
                            PixelLanes::Pair(times(c.g), c.a));
}

// Pixels blended: each channel kept at `keep` / 255 plus the premultiplied
// colour, which never carries into the next channel.
DRAVEL_LANES Lanes Blended(Lanes pixels, Lanes keep, Lanes add) {
    // Both terms are rounded down and their factors add up to 255, so a channel cannot exceed 255:
    // white over white at alpha 128 gives 127 + 128.
    return PixelLanes::Join(PixelLanes::Scale(PixelLanes::Low(pixels), keep),
                            PixelLanes::Scale(PixelLanes::High(pixels), keep)) +
           add;
}

}  // namespace

void SurfaceFill::Fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect clipped;
    if (color.a == 0 || !SDL_IntersectRect(&rect, &surface->clip_rect, &clipped)) return;
    // At full alpha nothing of the target is kept, so it need not be read.
    if (color.a == 255) {
        Cover(surface, clipped, color);
    } else {
        Blend(surface, clipped, color);
    }
}

void SurfaceFill::Cover(SDL_Surface* surface, const SDL_Rect& clipped, SDL_Color color) {
    const uint32_t pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255);
    using Pixels = uint32_t __attribute__((vector_size(4 * PixelLanes::kPixels)));
    // The eight initialisers have to match PixelLanes::kPixels, which sets the vector's size.
    const Pixels eight{pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        uint32_t* const row = PixelLanes::At(surface, clipped.x, y);
        int x = 0;
        for (; x + PixelLanes::kPixels <= clipped.w; x += PixelLanes::kPixels) {
            // memcpy asks for no alignment, and a clipped row can start at any pixel.
            std::memcpy(row + x, &eight, sizeof eight);
        }
        // The pixels after the last full block: a row 19 wide takes two blocks of eight and three
        // single stores.
        for (; x < clipped.w; ++x) row[x] = pixel;
    }
}

DRAVEL_PIXEL_LOOPS void SurfaceFill::Blend(SDL_Surface* surface, const SDL_Rect& clipped,
                                           SDL_Color color) {
    // All four channels are kept by the same factor, so one value serves both halves of the
    // pixels. Like `add`, it depends on the colour alone and is computed once for all rows.
    const Lanes keep =
        PixelLanes::Pair(static_cast<uint8_t>(255 - color.a), static_cast<uint8_t>(255 - color.a));
    const Lanes add = Premultiplied(color);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        uint32_t* const row = PixelLanes::At(surface, clipped.x, y);
        int x = 0;
        for (; x + PixelLanes::kPixels <= clipped.w; x += PixelLanes::kPixels) {
            PixelLanes::Store(Blended(PixelLanes::Load(row + x), keep, add), row + x);
        }
        const int rest = clipped.w - x;
        // The count limits the load and the store to the pixels left, so nothing past the clipped
        // edge is written.
        if (rest > 0)
            PixelLanes::Store(Blended(PixelLanes::Load(row + x, rest), keep, add), row + x, rest);
    }
}

}  // namespace dravel::platform
