// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SurfaceDrawList.h"

#include <algorithm>

#include "platform/render/SurfaceBlit.h"
#include "platform/render/SurfaceFill.h"

namespace dravel::platform {
namespace {

// Opaque areas kept while culling (each draw is checked against all of
// them); past that, the smallest give way.
constexpr size_t kMaxOpaque = 16;
// Smaller opaque draws hide too little to be worth checking against.
constexpr long kMinOpaqueArea = 256;

// Shared edges count as inside, so a rect contains itself and an equal one.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The width is widened first, so the product is computed in long and not in int.
long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// Rects that only touch give 0, the same as rects that lie apart.
long Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<long>(w) * h : 0;
}

// Two rects of one span across (or down) whose other spans meet or overlap
// make one rect, their union.
bool Merge(SDL_Rect& into, const SDL_Rect& other) {
    // Spans that just touch are joined, but a gap of one pixel is not: 0 to 10 with 10 to 15 gives
    // 0 to 15, while a span starting at 11 is refused.
    const auto join = [](int& at, int& length, int otherAt, int otherLength) {
        if (otherAt > at + length || at > otherAt + otherLength) return false;
        // Taken before `at` moves, since the old end depends on the old start.
        const int end = std::max(at + length, otherAt + otherLength);
        at = std::min(at, otherAt);
        length = end - at;
        return true;
    };
    if (into.x == other.x && into.w == other.w) return join(into.y, into.h, other.y, other.h);
    if (into.y == other.y && into.h == other.h) return join(into.x, into.w, other.x, other.w);
    if (Contains(into, other)) return true;
    if (Contains(other, into)) {
        into = other;
        return true;
    }
    // The union of the remaining pairs is not a rect, and its bounding box would claim pixels that
    // neither covers.
    return false;
}

}  // namespace

void SurfaceDrawList::Fill(const SDL_Rect& rect, SDL_Color color) {
    if (color.a == 0) return;
    // The null source marks a fill for Cull() and Run(); below alpha 255 what lies underneath
    // still shows, so it must not hide anything.
    Keep({rect, color.a == 255, nullptr, {}, rect, color, color.a != 255, false});
}

void SurfaceDrawList::Copy(const SDL_Surface& source, const SDL_Rect& from, const SDL_Rect& to,
                           SDL_Color tint, bool blend, bool flipX) {
    if (from.w <= 0 || from.h <= 0) return;
    // Unblended copies overwrite the target whatever their alpha, so they count as opaque; blended
    // ones never do, even if their pixels happen to be solid.
    Keep({to, !blend, &source, from, to, tint, blend, flipX});
}

void SurfaceDrawList::Keep(const Draw& draw) {
    const SDL_Rect whole{0, 0, target_.w, target_.h};
    // Only `covered` is clipped to the surface. `to` stays whole because the blit derives its
    // sampling step from the full target size.
    Draw kept = draw;
    if (SDL_IntersectRect(&draw.covered, &whole, &kept.covered)) draws_.push_back(kept);
}

void SurfaceDrawList::Flush() {
    Cull();
    // Cull() collects from the top down, so walking backwards restores the order in which the
    // draws were made.
    for (auto it = visible_.rbegin(); it != visible_.rend(); ++it) Run(*it);
    draws_.clear();
    visible_.clear();
}

void SurfaceDrawList::Cull() {
    // Areas left from the previous flush would hide draws of this one.
    opaque_.clear();
    // Going from the last draw to the first, `opaque_` holds only areas that are painted later
    // than the draw being checked.
    for (auto it = draws_.rbegin(); it != draws_.rend(); ++it) {
        if (Hidden(it->covered)) continue;
        // Only fills are cut. A copy given a smaller target rect would be scaled anew and sample
        // other pixels.
        const SDL_Rect* over = it->source == nullptr ? MostOf(it->covered) : nullptr;
        if (over != nullptr) {
            KeepUncovered(*it, *over);
        } else {
            visible_.push_back(*it);
        }
        // Added after the draw's own check, or it would hide itself. A fill that was cut still
        // adds its whole rect, since the parts left out are covered by opaque draws above it.
        if (it->opaque && Area(it->covered) >= kMinOpaqueArea) AddOpaque(it->covered);
    }
}

void SurfaceDrawList::Run(const Draw& draw) const {
    // A fill paints `covered`, which may be a cut piece; a copy gets its whole `to` and leaves the
    // clipping to the blit.
    if (draw.source == nullptr) {
        SurfaceFill::Fill(&target_, draw.covered, draw.color);
    } else {
        SurfaceBlit::Copy(*draw.source, draw.from, target_, draw.to, draw.color, draw.blend,
                          draw.flipX);
    }
}

bool SurfaceDrawList::Hidden(const SDL_Rect& rect) const {
    // Each area is tested alone: a rect hidden only by two areas together is still drawn, which
    // costs time but changes no pixel.
    return std::any_of(opaque_.begin(), opaque_.end(),
                       [&rect](const SDL_Rect& area) { return Contains(area, rect); });
}

// The result points into `opaque_`, so it must be used before AddOpaque() changes the vector.
const SDL_Rect* SurfaceDrawList::MostOf(const SDL_Rect& rect) const {
    const SDL_Rect* most = nullptr;
    long largest = 0;
    for (const SDL_Rect& area : opaque_) {
        if (const long overlap = Overlap(area, rect); overlap > largest) {
            largest = overlap;
            most = &area;
        }
    }
    return most;
}

void SurfaceDrawList::AddOpaque(SDL_Rect rect) {
    // Each merge may let the grown rect merge with another.
    for (bool merged = true; merged;) {
        // With (0,0 50x100) and (50,0 50x50) held, adding (50,50 50x50) first merges with the
        // second into (50,0 50x100), and the next round joins that with the first into (0,0
        // 100x100).
        merged = false;
        for (auto it = opaque_.begin(); it != opaque_.end(); ++it) {
            if (Merge(rect, *it)) {
                opaque_.erase(it);
                merged = true;
                // The erase invalidated the iterator, so the search starts over with the grown
                // rect.
                break;
            }
        }
    }
    if (opaque_.size() < kMaxOpaque) {
        opaque_.push_back(rect);
        return;
    }
    const auto smallest = std::min_element(
        opaque_.begin(), opaque_.end(),
        [](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) < Area(b); });
    // When the list is full, either the smallest area or the new one is forgotten; that only means
    // less is culled.
    if (Area(*smallest) < Area(rect)) *smallest = rect;
}

void SurfaceDrawList::KeepUncovered(const Draw& fill, const SDL_Rect& hole) {
    const SDL_Rect& r = fill.covered;
    SDL_Rect inside;
    SDL_IntersectRect(&r, &hole, &inside);
    const int insideBottom = inside.y + inside.h;
    // The strips must not overlap, or a translucent fill would blend twice there. For a 100x100
    // fill at 0,0 and a hole at 20,30 of 50x40 they are 100x30 above, 100x30 below, 20x40 left and
    // 30x40 right: 8000 pixels, the 10000 less the hole's 2000.
    const SDL_Rect parts[4] = {
        {r.x, r.y, r.w, inside.y - r.y},                              // above
        {r.x, insideBottom, r.w, r.y + r.h - insideBottom},           // below
        {r.x, inside.y, inside.x - r.x, inside.h},                    // left
        {inside.x + inside.w, inside.y, r.x + r.w - inside.x - inside.w, inside.h},  // right
    };
    for (const SDL_Rect& part : parts) {
        // A strip is empty where the hole reaches the fill's edge, and may itself lie under
        // another opaque area.
        if (part.w <= 0 || part.h <= 0 || Hidden(part)) continue;
        Draw piece = fill;
        piece.covered = piece.to = part;
        visible_.push_back(piece);
    }
}

}  // namespace dravel::platform
