// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/render/SdlDeleter.h"
#include "platform/render/SurfaceBlit.h"
#include "platform/render/SurfaceDrawList.h"
#include "platform/render/SurfaceFill.h"

namespace dravel::platform {
namespace {

// Checks that draws kept by a SurfaceDrawList and flushed leave the same pixels as the same draws
// made one by one through SurfaceFill and SurfaceBlit. Each Draw can go either way;
// ExpectSamePixels sends a sequence down both, onto two surfaces that start equal, and counts the
// pixels that differ. One test feeds it hand-made overlaps, the other seeded random rectangles.
constexpr int kWidth = 96;
constexpr int kHeight = 128;

SurfacePtr Surface(int w, int h, uint32_t seed) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            // The product wraps modulo 2^32, and as the multiplier is odd no two pixels of a
            // surface are equal, so one taken from the wrong place shows.
            const auto i = static_cast<uint32_t>(y * w + x) * 2654435761u + seed;
            row[x] = i;
        }
    }
    return surface;
}

// Walks the size of a, so b must be at least as large. Each surface's own pitch finds its rows,
// which keeps padding bytes out of the count.
int DifferingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0;
    }
    return differing;
}

// One fill or copy, made at once or kept by a draw list.
struct Draw {
    SDL_Rect to;
    SDL_Color color;
    const SDL_Surface* source = nullptr;  // a fill without one
    SDL_Rect from{};
    bool blend = false;
    bool flipX = false;

    void DrawNow(SDL_Surface& target) const {
        if (source == nullptr) {
            SurfaceFill::Fill(&target, to, color);
        } else {
            SurfaceBlit::Copy(*source, from, target, to, color, blend, flipX);
        }
    }
    // Branches on source just as DrawNow does, so both ways get the same arguments. The test owns
    // the surface behind source and keeps it alive past the flush.
    void Keep(SurfaceDrawList& list) const {
        if (source == nullptr) {
            list.Fill(to, color);
        } else {
            list.Copy(*source, from, to, color, blend, flipX);
        }
    }
};

// The surface after `draws` kept by a list and flushed, and after each made at once.
void ExpectSamePixels(const std::vector<Draw>& draws) {
    // Both start from one seed, so a difference at the end can only come from the drawing.
    SurfacePtr kept = Surface(kWidth, kHeight, 1);
    SurfacePtr direct = Surface(kWidth, kHeight, 1);
    SurfaceDrawList list(*kept);
    for (const Draw& draw : draws) {
        draw.Keep(list);
        draw.DrawNow(*direct);
    }
    list.Flush();
    EXPECT_EQ(list.Pending(), 0u);
    EXPECT_EQ(DifferingPixels(kept.get(), direct.get()), 0);
}

constexpr SDL_Color kOpaque{200, 180, 150, 255};
constexpr SDL_Color kDim{0, 0, 0, 140};
constexpr SDL_Color kWhite{255, 255, 255, 255};

TEST(SurfaceDrawList, EndsAsIfEveryDrawWereMadeInTurn) {
    SurfacePtr picture = Surface(16, 16, 7);
    const SDL_Surface* p = picture.get();
    struct Case {
        const char* name;
        std::vector<Draw> draws;
    };
    // A row without a source is a fill, one with p a copy. In the strips case the translucent
    // square spans 20 to 60 both ways; the strips cover x 16 to 64 and y 16 to 66 together, yet no
    // single one covers the square. In the half-hidden case the copy spans x 30 to 46 and the
    // panel starts at 38, so 8 columns must stay visible.
    const std::vector<Case> cases{
        {"a screen over a screen",
         {{{0, 0, kWidth, kHeight}, kOpaque},
          {{0, -kHeight / 2, kWidth, 2 * kHeight}, kDim},
          {{8, 10, 80, 100}, kOpaque},
          {{12, 20, 70, 12}, {255, 255, 255, 115}},
          {{14, 22, 16, 8}, kWhite, p, {0, 0, 16, 16}, true},
          {{0, -kHeight / 2, kWidth, 2 * kHeight}, kDim},
          {{6, 6, 84, 110}, {250, 240, 220, 255}},
          {{10, 30, 74, 12}, {255, 255, 255, 115}}}},
        {"an opaque panel in strips hides what is under all of them",
         {{{20, 20, 40, 40}, {10, 200, 30, 128}},
          {{16, 16, 48, 10}, kOpaque},
          {{16, 26, 48, 10}, kOpaque},
          {{16, 36, 48, 30}, kOpaque},
          {{10, 40, 10, 20}, kOpaque},
          {{0, 40, 10, 20}, kDim}}},
        {"a draw half under an opaque one still shows its other half",
         {{{0, 0, 60, 60}, kDim},
          {{30, 30, 16, 16}, kWhite, p, {0, 0, 16, 16}, true, true},
          {{38, 0, 58, 128}, kOpaque}}},
        {"an opaque copy hides what is under it, stretched and mirrored",
         {{{5, 5, 50, 50}, {90, 0, 200, 77}},
          {{4, 4, 60, 60}, kWhite, p, {2, 3, 9, 7}, false, true},
          {{30, 30, 40, 40}, {255, 0, 0, 200}}}},
        {"a faded copy hides nothing",
         {{{5, 5, 50, 50}, kOpaque},
          {{0, 0, 64, 64}, {255, 255, 255, 128}, p, {0, 0, 16, 16}, true},
          {{0, 0, 64, 64}, {255, 255, 255, 128}, p, {0, 0, 16, 16}, true}}},
        {"draws past the edges and none at all",
         {{{-40, -40, 300, 300}, {1, 2, 3, 0}},
          {{-10, 100, 200, 90}, kDim},
          {{200, 200, 10, 10}, kOpaque},
          {{-8, -8, 40, 40}, kWhite, p, {0, 0, 16, 16}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSamePixels(c.draws);
    }
}

// Rects on a coarse grid meet, nest and overlap often, which is where
// merging and cutting could go wrong.
TEST(SurfaceDrawList, RandomDrawsEndAsIfMadeInTurn) {
    SurfacePtr picture = Surface(16, 16, 3);
    std::mt19937 random(12345);
    // cell(12) gives -8 to 96 and cell(16) -8 to 128, in steps of 8. With the 8 added below,
    // widths run from 0 to 104 and heights from 0 to 136, so empty rectangles occur too.
    const auto cell = [&random](int cells) {
        return 8 * std::uniform_int_distribution<int>(-1, cells)(random);
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<Draw> draws;
        for (int i = 0; i < 24; ++i) {
            Draw draw;
            draw.to = {cell(12), cell(16), cell(12) + 8, cell(16) + 8};
            const int kind = std::uniform_int_distribution<int>(0, 4)(random);
            // Kinds 0 and 1 are opaque; 2, 3 and 4 get alpha 80, 120 and 160. Odd kinds become
            // copies below: kind 1 opaque and unblended, kind 3 blended.
            const auto alpha = static_cast<uint8_t>(kind < 2 ? 255 : 40 * kind);
            // i * 37 is distinct modulo 256 for all 24 draws, so the fills of a round differ in
            // red and a swapped order can show.
            draw.color = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(round), 90, alpha};
            if (kind % 2 == 1) {
                draw.source = picture.get();
                draw.from = {1, 2, 13, 11};
                draw.blend = alpha != 255;
                draw.flipX = i % 3 == 0;
                draw.color.r = draw.color.g = draw.color.b = 255;
            }
            draws.push_back(draw);
        }
        ExpectSamePixels(draws);
        // A failed expectation does not end the loop, so this keeps the report to the first
        // failing round.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace dravel::platform
