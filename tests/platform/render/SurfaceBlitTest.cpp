// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/render/SdlDeleter.h"
#include "platform/render/SurfaceBlit.h"

namespace dravel::platform {
namespace {

// A surface whose pixels run through many colours and alphas.
SurfacePtr Gradient(int side, uint32_t seed) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < side; ++y) {
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            const auto i = static_cast<uint32_t>(y * side + x) + seed;
            // Alpha, red, green and blue from the top byte down. The factors are odd, so each
            // channel passes through all 256 values in 256 consecutive pixels. For i = 11 they are
            // 151, 55, 33 and 11.
            row[x] = (i * 37 % 256) << 24 | (i * 5 % 256) << 16 | (i * 3 % 256) << 8 | (i % 256);
        }
    }
    return surface;
}

// Pixels with a channel more than `tolerance` apart.
int Differing(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    // Both surfaces must have 32-bit pixels, and b must be at least as large as a, whose size
    // bounds the loops.
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const auto pixel = [x, y](const SDL_Surface* s) {
                return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                         y * s->pitch)[x];
            };
            bool off = false;
            for (int shift = 0; shift < 32; shift += 8) {
                // The channels become int before the subtraction, since an unsigned difference
                // would wrap below zero. Alpha is compared like the colours, and a pixel counts
                // once however many channels are off.
                off |= std::abs(static_cast<int>(pixel(a) >> shift & 0xFF) -
                                static_cast<int>(pixel(b) >> shift & 0xFF)) > tolerance;
            }
            differing += off;
        }
    }
    return differing;
}

TEST(SurfaceBlit, MatchesSdlsSoftwareRendererCopies) {
    struct Case {
        const char* what;
        SDL_Rect from;
        SDL_Rect to;
        SDL_Color tint;
        bool flipX;
    };
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    // Rectangles that leave the 48 x 48 target must be clipped without changing the scale. With 24
    // columns stretched to 30 from x = -9, the first visible column is the tenth of the 30, so it
    // samples about 7 source pixels in. When mirrored, the columns hidden on the left come from
    // the right end of the source part.
    const Case cases[] = {
        {"stretched, tinted", {0, 0, 24, 24}, {5, 3, 40, 37}, {200, 128, 64, 180}, false},
        {"shrunk", {0, 0, 24, 24}, {10, 10, 13, 17}, kWhite, false},
        {"a part, stretched", {4, 6, 9, 7}, {2, 20, 30, 21}, kWhite, false},
        {"stretched past the top left",
         {0, 0, 24, 24},
         {-9, -5, 30, 33},
         {90, 255, 160, 255},
         false},
        {"past the bottom right", {0, 0, 24, 24}, {30, 35, 24, 24}, {255, 255, 255, 128}, false},
        {"mirrored, stretched", {0, 0, 24, 24}, {6, 8, 33, 29}, {255, 200, 100, 220}, true},
        {"mirrored, past the left", {3, 0, 18, 24}, {-7, 4, 27, 24}, {100, 255, 255, 255}, true},
        {"as it is", {0, 0, 24, 24}, {12, 12, 24, 24}, kWhite, false},
    };
    const SurfacePtr source = Gradient(24, 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr own = Gradient(48, 5);
        SurfaceBlit::Copy(*source, c.from, *own, c.to, c.tint, true, c.flipX);

        // Both targets start from the same seed, so any difference comes from the copy. The
        // renderer draws into this surface without owning it, and the declaration order destroys
        // the texture first, then the renderer, then the surface.
        SurfacePtr sdl = Gradient(48, 5);
        SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(sdl.get()));
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), source.get()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture.get(), c.tint.a);
        SDL_RenderCopyEx(renderer.get(), texture.get(), &c.from, &c.to, 0.0, nullptr,
                         c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        // The renderer queues its commands, so the copy must be flushed before the surface's
        // pixels are read.
        SDL_RenderPresent(renderer.get());
        // SDL blends an untinted copy it does not stretch with a shortcut that
        // rounds by 256ths; everything else is its exact arithmetic.
        const bool shortcut = c.from.w == c.to.w && c.from.h == c.to.h && c.tint.r == 255 &&
                              c.tint.g == 255 && c.tint.b == 255 && c.tint.a == 255;
        // Only the "as it is" case gets the tolerance of 2. The one past the bottom right is not
        // stretched either, but its alpha of 128 makes it a tinted copy that must match exactly.
        EXPECT_EQ(Differing(own.get(), sdl.get(), shortcut ? 2 : 0), 0);
    }
}

TEST(SurfaceBlit, AnUnblendedCopyReplacesThePixels) {
    const SurfacePtr source = Gradient(24, 3);
    SurfacePtr own = Gradient(48, 9);
    SurfaceBlit::Copy(*source, {0, 0, 24, 24}, *own, {20, 30, 24, 24}, {255, 255, 255, 255}, false,
                      false);
    SurfacePtr sdl = Gradient(48, 9);
    // SDL sets surfaces with an alpha channel to blend by default, so without this the reference
    // blit would mix the pixels instead of replacing them.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    // The rectangle ends at y = 54 on a target 48 high, so the last 6 rows are clipped. It is not
    // const because SDL writes the clipped rectangle back into it.
    SDL_Rect to{20, 30, 24, 24};
    SDL_BlitSurface(source.get(), nullptr, sdl.get(), &to);
    EXPECT_EQ(Differing(own.get(), sdl.get(), 0), 0);
}

}  // namespace
}  // namespace dravel::platform
