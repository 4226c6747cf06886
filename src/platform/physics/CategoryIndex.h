// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The fixtures of some categories, filed by where they are on a grid, for
// circle queries that ask for those categories alone. Each fixture keeps its
// place in the order in which the broadphase reports fixtures, so answers
// come in the order a query of the whole broadphase would give them. An index
// holds while the simulation stands still: build it again after any change.

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

#include "platform/physics/LayerFilter.h"

class b2World;

namespace dravel::platform {

class CategoryIndex {
  public:
    // Files every fixture of `categories` that the broadphase holds.
    void Build(b2World& world, uint16_t categories, const LayerFilter& layers);
    // Adds to `found` the user data of the filed fixtures whose outline
    // overlaps the circle, in broadphase order.
    void Overlap(float x, float y, float radius, std::vector<uint64_t>& found) const;

  private:
    // What a query reads of a fixture: its box, and for a circle its centre
    // and radius, so that most fixtures are told without reading them.
    struct Entry {
        b2AABB box;
        b2Vec2 centre;
        float radius;   // negative for other shapes than circles
        uint32_t rank;  // place in the broadphase's order
        b2Fixture* fixture;
        uint64_t userData;
    };
    struct Cells {
        int32_t left, bottom, right, top;
        int64_t Count() const;
    };
    struct Filed {
        Entry entry;
        Cells cells;
    };

    static Cells CellsOf(const b2AABB& box);
    // Files the candidates of `categories`, in their order.
    void FileCandidates(uint16_t categories, const LayerFilter& layers);
    void File(b2Fixture& fixture, uint32_t rank);
    // Puts the filed fixtures in buckets by cell, in rank order within each.
    void Arrange();
    size_t BucketOf(int32_t x, int32_t y) const;
    bool Touches(const Entry& entry, const b2AABB& box, b2Vec2 centre, float radius) const;

    // The proxies that a walk of the broadphase found may be of the
    // categories, in its order, and the fixtures filed of them, while an
    // index is built.
    std::vector<const b2FixtureProxy*> candidates_;
    std::vector<Filed> filed_;
    // The entries of each cell's bucket follow each other; bucket b holds
    // entries_[starts_[b]] up to entries_[starts_[b + 1]].
    std::vector<Entry> entries_;
    std::vector<uint32_t> starts_;
    // The cells that hold entries, and the grid's buckets: a cell's bucket is
    // its place in the grid of those cells, wrapped to the bucket count when
    // the grid would be much larger than the entries need.
    Cells extent_{0, 0, -1, -1};
    uint64_t bucketMask_ = 0;
    // Fixtures that span too many cells to file: looked at by every query.
    std::vector<Entry> wide_;
    // A query's hits before they are put in order, kept between queries.
    mutable std::vector<Entry> hits_;
};

}  // namespace dravel::platform
