// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/LayerFilter.h"

#include <box2d/box2d.h>

namespace dravel::platform {
namespace {

// A fixture keeps its proxies to itself: a pointer to the member, taken in
// a class derived from it, reads them whether or not the fixture's body is
// in the broadphase (its boxes are handed out only while it is).
struct ProxiesOf : b2Fixture {
    static constexpr b2FixtureProxy* b2Fixture::*kProxies = &ProxiesOf::m_proxies;
};

const b2FixtureProxy* ProxyOf(const b2Fixture& fixture, int32 child) {
    return fixture.*ProxiesOf::kProxies + child;
}

}  // namespace

void LayerFilter::Count(const b2Fixture& fixture, uint32_t step) {
    if (fixture.GetFilterData().categoryBits == kFirstCategory) return;
    for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
        counts_[BucketOf(ProxyOf(fixture, child))] += step;
    }
}

void LayerFilter::Made(const b2Fixture& fixture) { Count(fixture, 1); }

// Unsigned: adding the largest value takes one away.
void LayerFilter::Dropping(const b2Fixture& fixture) { Count(fixture, ~uint32_t{0}); }

}  // namespace dravel::platform
