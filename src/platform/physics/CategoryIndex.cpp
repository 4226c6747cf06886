// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/CategoryIndex.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/CircleOverlap.h"

namespace dravel::platform {
namespace {

// Side of a grid cell in world units: about a sensor's reach.
constexpr float kCell = 4.0f;
// A fixture over more cells than this is looked at by every query instead.
constexpr int64_t kMostCells = 16;
// How many candidates ahead a build asks for the memory of each step of its reads.
constexpr size_t kCandidatesAhead = 4;
// Buckets for each filed cell at least, when the grid of cells is larger.
constexpr uint64_t kBucketsPerCell = 2;

int32_t CellAt(float coordinate) {
    const float cell = std::floor(coordinate / kCell);
    // Far-off coordinates share the outermost cells.
    return static_cast<int32_t>(std::clamp(cell, -1.0e9f, 1.0e9f));
}

}  // namespace

int64_t CategoryIndex::Cells::Count() const {
    return (static_cast<int64_t>(right) - left + 1) * (static_cast<int64_t>(top) - bottom + 1);
}

CategoryIndex::Cells CategoryIndex::CellsOf(const b2AABB& box) {
    return {CellAt(box.lowerBound.x), CellAt(box.lowerBound.y), CellAt(box.upperBound.x),
            CellAt(box.upperBound.y)};
}

void CategoryIndex::Build(b2World& world, uint16_t categories, const LayerFilter& layers) {
    candidates_.clear();
    // A query of everything reports every proxy in the broadphase's order; a
    // smaller one reports a part of them, in the same order. The walk keeps
    // the proxies that may be of the categories without reading them.
    class Walk {
      public:
        Walk(CategoryIndex& index, const b2BroadPhase& broadphase, bool everyProxy,
             const LayerFilter& layers)
            : index_(index), broadphase_(broadphase), everyProxy_(everyProxy), layers_(layers) {}
        bool QueryCallback(int32 proxyId) {
            const auto* proxy =
                static_cast<const b2FixtureProxy*>(broadphase_.GetUserData(proxyId));
            if (everyProxy_ || layers_.MayBeOther(proxy)) index_.candidates_.push_back(proxy);
            return true;
        }

      private:
        CategoryIndex& index_;
        const b2BroadPhase& broadphase_;
        bool everyProxy_;
        const LayerFilter& layers_;
    };
    const b2BroadPhase& broadphase = world.GetContactManager().m_broadPhase;
    Walk walk(*this, broadphase, (categories & LayerFilter::kFirstCategory) != 0, layers);
    b2AABB everywhere;
    everywhere.lowerBound = b2Vec2(-b2_maxFloat, -b2_maxFloat);
    everywhere.upperBound = b2Vec2(b2_maxFloat, b2_maxFloat);
    broadphase.Query(&walk, everywhere);
    FileCandidates(categories, layers);
    Arrange();
}

void CategoryIndex::FileCandidates(uint16_t categories, const LayerFilter& layers) {
    filed_.clear();
    wide_.clear();
    // The candidates' proxies, fixtures, shapes and bodies lie all over
    // memory: each is asked for some candidates ahead of its use, a fixture's
    // once its proxy has come, its shape and body once it has come.
    const size_t count = candidates_.size();
    const auto ahead = [&](size_t i, size_t by) {
        return i + by < count ? candidates_[i + by] : nullptr;
    };
    uint32_t rank = 0;
    for (size_t i = 0; i < count; ++i) {
        if (const b2FixtureProxy* proxy = ahead(i, 3 * kCandidatesAhead)) __builtin_prefetch(proxy);
        if (const b2FixtureProxy* proxy = ahead(i, 2 * kCandidatesAhead)) {
            __builtin_prefetch(proxy->fixture);
        }
        if (const b2FixtureProxy* proxy = ahead(i, kCandidatesAhead)) {
            __builtin_prefetch(proxy->fixture->GetShape());
            __builtin_prefetch(&proxy->fixture->GetBody()->GetTransform());
        }
        const b2FixtureProxy* proxy = candidates_[i];
        if ((layers.CategoriesOf(proxy) & categories) != 0) File(*proxy->fixture, rank++);
    }
}

void CategoryIndex::File(b2Fixture& fixture, uint32_t rank) {
    const b2AABB& box = fixture.GetAABB(0);
    const bool circle = fixture.GetType() == b2Shape::e_circle;
    const Entry entry{box,
                      circle ? CentreOf(fixture) : b2Vec2_zero,
                      circle ? fixture.GetShape()->m_radius : -1.0f,
                      rank,
                      &fixture,
                      fixture.GetUserData().pointer};
    const Cells cells = CellsOf(box);
    if (cells.Count() > kMostCells) {
        wide_.push_back(entry);
    } else {
        filed_.push_back({entry, cells});
    }
}

void CategoryIndex::Arrange() {
    entries_.clear();
    extent_ = {0, 0, -1, -1};
    if (!filed_.empty()) extent_ = filed_.front().cells;
    uint64_t cellCount = 0;
    for (const Filed& f : filed_) {
        extent_ = {std::min(extent_.left, f.cells.left), std::min(extent_.bottom, f.cells.bottom),
                   std::max(extent_.right, f.cells.right), std::max(extent_.top, f.cells.top)};
        cellCount += static_cast<uint64_t>(f.cells.Count());
    }
    const uint64_t grid = static_cast<uint64_t>(std::max<int64_t>(extent_.Count(), 1));
    bucketMask_ =
        std::bit_ceil(std::min(grid, std::max<uint64_t>(cellCount, 1) * kBucketsPerCell)) - 1;
    // A counting sort: the fixtures come in rank order, and keep it within a bucket.
    starts_.assign(bucketMask_ + 2, 0);
    const auto forEachCell = [](const Cells& cells, auto&& visit) {
        for (int32_t x = cells.left; x <= cells.right; ++x) {
            for (int32_t y = cells.bottom; y <= cells.top; ++y) visit(x, y);
        }
    };
    for (const Filed& f : filed_) {
        forEachCell(f.cells, [&](int32_t x, int32_t y) { ++starts_[BucketOf(x, y) + 1]; });
    }
    for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    entries_.resize(starts_.back());
    std::vector<uint32_t>& next = starts_;
    for (const Filed& f : filed_) {
        forEachCell(f.cells,
                    [&](int32_t x, int32_t y) { entries_[next[BucketOf(x, y)]++] = f.entry; });
    }
    // Each bucket's next place is now the start of the one after it.
    std::copy_backward(starts_.begin(), starts_.end() - 1, starts_.end());
    starts_.front() = 0;
}

size_t CategoryIndex::BucketOf(int32_t x, int32_t y) const {
    const int64_t rows = static_cast<int64_t>(extent_.top) - extent_.bottom + 1;
    const int64_t cell = (static_cast<int64_t>(x) - extent_.left) * rows + (y - extent_.bottom);
    return static_cast<size_t>(static_cast<uint64_t>(cell) & bucketMask_);
}

bool CategoryIndex::Touches(const Entry& entry, const b2AABB& box, b2Vec2 centre,
                            float radius) const {
    // The box of a fixture holds its outline: a fixture whose box misses
    // the circle's cannot touch the circle.
    if (!b2TestOverlap(box, entry.box)) return false;
    if (entry.radius >= 0.0f) {
        if (const auto clear = CirclesClearly(centre, radius, entry.centre, entry.radius)) {
            return *clear;
        }
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    return CircleOverlaps(circle, b2Transform(centre, b2Rot(0.0f)), *entry.fixture);
}

void CategoryIndex::Overlap(float x, float y, float radius, std::vector<uint64_t>& found) const {
    const b2Vec2 centre(x, y);
    b2AABB box;
    box.lowerBound = centre - b2Vec2(radius, radius);
    box.upperBound = centre + b2Vec2(radius, radius);
    std::vector<Entry>& hits = hits_;
    hits.clear();
    const auto test = [&](const Entry& e) {
        if (Touches(e, box, centre, radius)) hits.push_back(e);
    };
    std::for_each(wide_.begin(), wide_.end(), test);
    const Cells asked = CellsOf(box);
    // Only the cells of the extent hold entries.
    const Cells cells{std::max(asked.left, extent_.left), std::max(asked.bottom, extent_.bottom),
                      std::min(asked.right, extent_.right), std::min(asked.top, extent_.top)};
    if (cells.left <= cells.right && cells.bottom <= cells.top) {
        if (cells.Count() > static_cast<int64_t>(entries_.size())) {
            // A circle over more cells than there are entries: look at them all.
            std::for_each(entries_.begin(), entries_.end(), test);
        } else {
            for (int32_t cx = cells.left; cx <= cells.right; ++cx) {
                for (int32_t cy = cells.bottom; cy <= cells.top; ++cy) {
                    const size_t b = BucketOf(cx, cy);
                    std::for_each(entries_.begin() + starts_[b], entries_.begin() + starts_[b + 1],
                                  test);
                }
            }
        }
    }
    // A fixture over several cells is found in each of them, and wrapped
    // cells may share a bucket.
    std::sort(hits.begin(), hits.end(),
              [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    for (size_t i = 0; i < hits.size(); ++i) {
        if (i == 0 || hits[i].rank != hits[i - 1].rank) found.push_back(hits[i].userData);
    }
}

}  // namespace dravel::platform
