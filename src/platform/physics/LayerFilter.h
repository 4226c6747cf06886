// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Which broadphase proxies may belong to fixtures of categories other than
// the first one alone, the category of every fixture whose object stands on
// layer 0: proxies are hashed into buckets by address, and each bucket
// counts the proxies of the other fixtures in it. A proxy in an empty bucket
// is of the first category alone, known without reading it or its fixture.

#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

namespace dravel::platform {

class LayerFilter {
  public:
    static constexpr uint16_t kFirstCategory = 1;

    LayerFilter() : counts_(kBuckets, 0) {}

    // A fixture was made, or is about to be destroyed.
    void Made(const b2Fixture& fixture);
    void Dropping(const b2Fixture& fixture);
    // The categories of the proxy's fixture, read from the fixture only
    // where the proxy's bucket holds proxies of other fixtures than those
    // of the first category.
    uint16_t CategoriesOf(const b2FixtureProxy* proxy) const {
        if (!MayBeOther(proxy)) return kFirstCategory;
        return proxy->fixture->GetFilterData().categoryBits;
    }
    // Whether the proxy may be of other categories, told without reading it.
    bool MayBeOther(const b2FixtureProxy* proxy) const { return counts_[BucketOf(proxy)] != 0; }

  private:
    static constexpr int kBucketBits = 16;
    static constexpr uint32_t kBuckets = 1u << kBucketBits;

    static uint32_t BucketOf(const b2FixtureProxy* proxy) {
        // Fibonacci hashing of the address, whose low bits are the same for all.
        const auto address = reinterpret_cast<uintptr_t>(proxy) >> 4;
        return static_cast<uint32_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
    }
    // Adds `step` to the buckets of the fixture's proxies, unless it is of the first category.
    void Count(const b2Fixture& fixture, uint32_t step);

    std::vector<uint32_t> counts_;
};

}  // namespace dravel::platform
