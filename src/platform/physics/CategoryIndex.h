// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The fixtures of some categories, filed by where they are on a grid, for
// circle queries that ask for those categories alone. Each fixture keeps its
// place in the order in which the broadphase reports fixtures, so answers
// come in the order a query of the whole broadphase would give them. An index
// holds while the simulation stands still: build it again after any change.

#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

#include "platform/physics/LayerFilter.h"

class b2Fixture;
class b2World;

namespace dravel::platform {

class CategoryIndex {
  public:
    // Files every fixture of `categories` that the broadphase holds.
    void Build(b2World& world, uint16_t categories, const LayerFilter& layers);
    // Adds to `found` the filed fixtures whose outline overlaps the circle, in
    // broadphase order.
    void Overlap(float x, float y, float radius, std::vector<b2Fixture*>& found) const;

  private:
    struct Entry {
        uint64_t cell;
        uint32_t rank;  // place in the broadphase's order
        b2Fixture* fixture;
        // The fixture's box, kept here so that a query passes the fixtures
        // clear of its circle without reading them.
        b2AABB box;
        friend bool operator<(const Entry& a, const Entry& b) {
            return a.cell != b.cell ? a.cell < b.cell : a.rank < b.rank;
        }
    };
    struct Cells {
        int32_t left, bottom, right, top;
        int64_t Count() const;
    };

    static Cells CellsOf(const b2AABB& box);
    static uint64_t Key(int32_t x, int32_t y);
    void File(b2Fixture& fixture, uint32_t rank);
    // Calls `visit` on the entries filed in each of `cells`.
    template <class Visit>
    void ForEachIn(const Cells& cells, Visit&& visit) const;

    // Sorted by cell, then rank.
    std::vector<Entry> entries_;
    // Fixtures that span too many cells to file: looked at by every query.
    std::vector<Entry> wide_;
    // A query's hits before they are put in order, kept between queries.
    mutable std::vector<Entry> hits_;
};

}  // namespace dravel::platform
