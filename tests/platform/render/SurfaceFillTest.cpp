// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/render/SdlDeleter.h"
#include "platform/render/SurfaceFill.h"

namespace dravel::platform {
namespace {

// Holds SurfaceFill to the result of SDL's own software renderer, pixel for pixel. Both fill a
// fresh copy of the same gradient, so the expected blend, rounding included, comes from SDL and
// not from a formula repeated here. A second test compares a fill cut by the clip rectangle with a
// plain fill of that rectangle.
constexpr int kSide = 48;

// Every byte value appears in every channel across the surface.
SurfacePtr Gradient() {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const auto i = static_cast<uint32_t>(y * kSide + x);
            // The multipliers are odd, so each channel runs through all 256 values in any 256
            // pixels in a row. Pixel 100 gets alpha 188, red 100, green 44 and blue 76.
            row[x] = (i * 7 % 256) << 24 | (i % 256) << 16 | (i * 3 % 256) << 8 | (i * 11 % 256);
        }
    }
    return surface;
}

// The same fill done by SDL's software renderer.
SurfacePtr SdlFilled(const SDL_Rect& rect, SDL_Color color) {
    SurfacePtr surface = Gradient();
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    // SDL's default draw mode overwrites the target, so without this a translucent colour would
    // replace the pixels instead of blending.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer.get(), &rect);
    // SDL may queue render commands; presenting carries them out before the surface is read.
    SDL_RenderPresent(renderer.get());
    return surface;
}

// Reads kSide by kSide pixels from both surfaces, so neither may be smaller.
int DifferingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < kSide; ++x)
            differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0;
    }
    return differing;
}

TEST(SurfaceFill, MatchesSdlsBlendedFillPixelForPixel) {
    struct Case {
        SDL_Rect rect;
        SDL_Color color;
    };
    const Case cases[] = {
        {{4, 6, 30, 20}, {0, 0, 0, 191}},          // a dark backdrop
        {{0, 0, kSide, kSide}, {255, 128, 1, 1}},  // nearly clear
        {{10, 2, 9, 40}, {31, 200, 97, 128}},     {{3, 3, 20, 20}, {250, 250, 250, 254}},
        {{5, 5, 12, 12}, {12, 34, 56, 255}},     // opaque: a copy
        {{1, 7, 45, 9}, {200, 34, 5, 255}},      // opaque, rows of no whole four pixels
        {{-20, 30, 200, 90}, {90, 0, 200, 77}},  // hangs over three edges
        {{-10, -96, 60, 192}, {0, 0, 0, 64}},    // twice as tall as the surface
        {{60, 60, 10, 10}, {255, 0, 0, 200}},    // wholly outside
        {{8, 8, 10, 10}, {255, 0, 0, 0}},        // invisible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rect " << c.rect.x << "," << c.rect.y << " alpha " << int{c.color.a});
        // A new gradient for each case, so that no fill blends over the result of the one before.
        SurfacePtr own = Gradient();
        SurfaceFill::Fill(own.get(), c.rect, c.color);
        EXPECT_EQ(DifferingPixels(own.get(), SdlFilled(c.rect, c.color).get()), 0);
    }
}

TEST(SurfaceFill, KeepsToTheClipRectangle) {
    SurfacePtr own = Gradient();
    const SDL_Rect clip{10, 10, 8, 8};
    SDL_SetClipRect(own.get(), &clip);
    SurfaceFill::Fill(own.get(), {0, 0, kSide, kSide}, {255, 255, 255, 100});
    SDL_SetClipRect(own.get(), nullptr);
    SurfacePtr reference = Gradient();
    SurfaceFill::Fill(reference.get(), clip, {255, 255, 255, 100});
    EXPECT_EQ(DifferingPixels(own.get(), reference.get()), 0);
    // Two fills that did nothing would also match each other. The count of 64 shows that every
    // pixel inside the clip changed and none outside it.
    EXPECT_EQ(DifferingPixels(own.get(), Gradient().get()), 8 * 8);
}

}  // namespace
}  // namespace dravel::platform
