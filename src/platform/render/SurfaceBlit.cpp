// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SurfaceBlit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/render/PixelLanes.h"

namespace dravel::platform {
namespace {

using Lanes = PixelLanes::Lanes;

// Where one target row reads its source row.
struct Row {
    const uint32_t* in;  // the source row, from the copied part's left edge
    uint32_t* out;       // the target row, from the first written pixel
    int count;           // pixels written
    uint32_t at;         // 16.16 source position of the first
    int32_t step;        // and from one to the next (negative when mirrored)
};

struct Tint {
    Lanes low;   // blue and red factors
    Lanes high;  // green and alpha factors
    bool any;
};

// Up to eight source pixels of `row` from the `i`th on.
DRAVEL_LANES Lanes Gather(const Row& row, int i, int count) {
    uint32_t at = row.at + static_cast<uint32_t>(i * row.step);
    if (row.step == 1 << 16) return PixelLanes::Load(row.in + (at >> 16), count);
    uint32_t pixels[PixelLanes::kPixels] = {};
    for (int k = 0; k < count; ++k, at += static_cast<uint32_t>(row.step)) {
        pixels[k] = row.in[at >> 16];
    }
    return PixelLanes::Load(pixels);
}

// Source pixels over target pixels, tinted and blended as SDL's blitters:
// channels times the tint, colour premultiplied by alpha (which itself
// stays), target kept at 255 - alpha.
DRAVEL_LANES Lanes Blended(Lanes source, Lanes target, const Tint& tint) {
    Lanes low = PixelLanes::Low(source);
    Lanes high = PixelLanes::High(source);
    if (tint.any) {
        low = PixelLanes::Scale(low, tint.low);
        high = PixelLanes::Scale(high, tint.high);
    }
    const Lanes alpha = PixelLanes::Odd(high);
    const Lanes odd = PixelLanes::Pair(0, 0xFF);
    const Lanes premultiplied = PixelLanes::Join(
        PixelLanes::Scale(low, alpha), (PixelLanes::Scale(high, alpha) & ~odd) | (high & odd));
    const Lanes keep = 255 - alpha;
    return PixelLanes::Join(PixelLanes::Scale(PixelLanes::Low(target), keep),
                            PixelLanes::Scale(PixelLanes::High(target), keep)) +
           premultiplied;
}

DRAVEL_LANES Lanes Tinted(Lanes source, const Tint& tint) {
    if (!tint.any) return source;
    return PixelLanes::Join(PixelLanes::Scale(PixelLanes::Low(source), tint.low),
                            PixelLanes::Scale(PixelLanes::High(source), tint.high));
}

DRAVEL_PIXEL_LOOPS void BlendRow(const Row& row, const Tint& tint) {
    int i = 0;
    for (; i + PixelLanes::kPixels <= row.count; i += PixelLanes::kPixels) {
        uint32_t* out = row.out + i;
        PixelLanes::Store(Blended(Gather(row, i, PixelLanes::kPixels), PixelLanes::Load(out), tint),
                          out);
    }
    if (const int rest = row.count - i; rest > 0) {
        uint32_t* out = row.out + i;
        PixelLanes::Store(Blended(Gather(row, i, rest), PixelLanes::Load(out, rest), tint), out,
                          rest);
    }
}

DRAVEL_PIXEL_LOOPS void CopyRow(const Row& row, const Tint& tint) {
    if (!tint.any && row.step == 1 << 16) {
        std::memcpy(row.out, row.in + (row.at >> 16), static_cast<size_t>(row.count) * 4);
        return;
    }
    for (int i = 0; i < row.count; i += PixelLanes::kPixels) {
        const int count = std::min(PixelLanes::kPixels, row.count - i);
        PixelLanes::Store(Tinted(Gather(row, i, count), tint), row.out + i, count);
    }
}

// SDL's nearest sampling of `count` source pixels over `length` target
// pixels: the 16.16 position of target pixel `index`, and the step.
uint32_t Position(int count, int length, int index) {
    const uint32_t step = (static_cast<uint32_t>(count) << 16) / static_cast<uint32_t>(length);
    return step / 2 + static_cast<uint32_t>(index) * step;
}

int32_t Step(int count, int length) {
    return static_cast<int32_t>((static_cast<uint32_t>(count) << 16) /
                                static_cast<uint32_t>(length));
}

}  // namespace

void SurfaceBlit::Copy(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target,
                       const SDL_Rect& to, SDL_Color tint, bool blend, bool flipX) {
    SDL_Rect clipped;
    if (from.w <= 0 || from.h <= 0 || !SDL_IntersectRect(&to, &target.clip_rect, &clipped)) return;
    const Tint factors{PixelLanes::Pair(tint.b, tint.r), PixelLanes::Pair(tint.g, tint.a),
                       tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255};
    // Mirrored, target column x shows what column (to.w - 1 - x) would unmirrored.
    const int first = clipped.x - to.x;
    const uint32_t across = Position(from.w, to.w, flipX ? to.w - 1 - first : first);
    const int32_t step = Step(from.w, to.w);
    const int32_t stepDown = Step(from.h, to.h);
    uint32_t down = Position(from.h, to.h, clipped.y - to.y);
    for (int y = clipped.y; y < clipped.y + clipped.h;
         ++y, down += static_cast<uint32_t>(stepDown)) {
        const int sourceY = from.y + static_cast<int>(down >> 16);
        const Row row{PixelLanes::At(source, from.x, sourceY),
                      PixelLanes::At(&target, clipped.x, y), clipped.w, across,
                      flipX ? -step : step};
        if (blend) {
            BlendRow(row, factors);
        } else {
            CopyRow(row, factors);
        }
    }
}

}  // namespace dravel::platform
