// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/CategoryIndex.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CircleOverlap.h"

namespace dravel::platform {
namespace {

// Side of a grid cell in world units: about a sensor's reach.
constexpr float kCell = 4.0f;
// A fixture over more cells than this is looked at by every query instead.
constexpr int64_t kMostCells = 16;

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

uint64_t CategoryIndex::Key(int32_t x, int32_t y) {
    // Offset so that keys sort as the cells do, negative ones first.
    const auto offset = [](int32_t v) { return static_cast<uint32_t>(v) ^ 0x80000000u; };
    return (static_cast<uint64_t>(offset(x)) << 32) | offset(y);
}

void CategoryIndex::Build(b2World& world, uint16_t categories, const LayerFilter& layers) {
    entries_.clear();
    wide_.clear();
    // A query of everything reports every proxy in the broadphase's order; a
    // smaller one reports a part of them, in the same order. The walk goes
    // over the proxies themselves: the fixtures of other categories are
    // passed by without reading them.
    class Walk {
      public:
        Walk(CategoryIndex& index, const b2BroadPhase& broadphase, uint16_t categories,
             const LayerFilter& layers)
            : index_(index), broadphase_(broadphase), categories_(categories), layers_(layers) {}
        bool QueryCallback(int32 proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadphase_.GetUserData(proxyId));
            if ((layers_.CategoriesOf(proxy) & categories_) != 0) {
                index_.File(*proxy->fixture, rank_++);
            }
            return true;
        }

      private:
        CategoryIndex& index_;
        const b2BroadPhase& broadphase_;
        uint16_t categories_;
        const LayerFilter& layers_;
        uint32_t rank_ = 0;
    };
    const b2BroadPhase& broadphase = world.GetContactManager().m_broadPhase;
    Walk walk(*this, broadphase, categories, layers);
    b2AABB everywhere;
    everywhere.lowerBound = b2Vec2(-b2_maxFloat, -b2_maxFloat);
    everywhere.upperBound = b2Vec2(b2_maxFloat, b2_maxFloat);
    broadphase.Query(&walk, everywhere);
    std::sort(entries_.begin(), entries_.end());
}

void CategoryIndex::File(b2Fixture& fixture, uint32_t rank) {
    const b2AABB& box = fixture.GetAABB(0);
    const Cells cells = CellsOf(box);
    if (cells.Count() > kMostCells) {
        wide_.push_back({0, rank, &fixture, box});
        return;
    }
    for (int32_t x = cells.left; x <= cells.right; ++x) {
        for (int32_t y = cells.bottom; y <= cells.top; ++y) {
            entries_.push_back({Key(x, y), rank, &fixture, box});
        }
    }
}

template <class Visit>
void CategoryIndex::ForEachIn(const Cells& cells, Visit&& visit) const {
    // The cells of one column follow each other in the sorted entries.
    for (int32_t x = cells.left; x <= cells.right; ++x) {
        const Entry first{Key(x, cells.bottom), 0, nullptr, {}};
        const uint64_t last = Key(x, cells.top);
        const auto from = std::lower_bound(entries_.begin(), entries_.end(), first);
        for (auto it = from; it != entries_.end() && it->cell <= last; ++it) visit(*it);
    }
}

void CategoryIndex::Overlap(float x, float y, float radius, std::vector<b2Fixture*>& found) const {
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform at(b2Vec2(x, y), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = at.p - b2Vec2(radius, radius);
    box.upperBound = at.p + b2Vec2(radius, radius);
    std::vector<Entry>& hits = hits_;
    hits.clear();
    const auto test = [&](const Entry& e) {
        // The box of a fixture holds its outline: a fixture whose box misses
        // the circle's cannot touch the circle.
        if (!b2TestOverlap(box, e.box)) return;
        if (CircleOverlaps(circle, at, *e.fixture)) hits.push_back(e);
    };
    std::for_each(wide_.begin(), wide_.end(), test);
    const Cells cells = CellsOf(box);
    if (cells.Count() > static_cast<int64_t>(entries_.size())) {
        // A circle over more cells than there are entries: look at them all.
        std::for_each(entries_.begin(), entries_.end(), test);
    } else {
        ForEachIn(cells, test);
    }
    // A fixture over several cells is found in each of them.
    std::sort(hits.begin(), hits.end(),
              [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    for (size_t i = 0; i < hits.size(); ++i) {
        if (i == 0 || hits[i].rank != hits[i - 1].rank) found.push_back(hits[i].fixture);
    }
}

}  // namespace dravel::platform
