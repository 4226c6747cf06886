// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// A walk over the broadphase: every fixture whose fat bounding box overlaps a
// box, in the order the broadphase keeps them.

#include <box2d/box2d.h>

namespace dravel::platform {

template <class Visit>
void ForEachFixtureIn(b2World& world, const b2AABB& box, Visit visit) {
    class Callback : public b2QueryCallback {
      public:
        explicit Callback(Visit& v) : visit_(v) {}
        bool ReportFixture(b2Fixture* fixture) override {
            visit_(*fixture);
            return true;
        }

      private:
        Visit& visit_;
    };
    Callback callback(visit);
    world.QueryAABB(&callback, box);
}

}  // namespace dravel::platform
