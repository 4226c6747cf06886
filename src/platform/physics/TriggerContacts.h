// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The trigger pairs that touch, kept from the simulation's begin and end
// events instead of found again in a walk over every contact. One pair of
// handles can touch through several contacts (the pieces of a long box): it
// touches while any of them does.

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace dravel::platform {

// Two fixture handles, the smaller first.
using FixturePair = std::pair<uint64_t, uint64_t>;

inline FixturePair PairOf(b2Fixture& a, b2Fixture& b) {
    return std::minmax(a.GetUserData().pointer, b.GetUserData().pointer);
}

class TriggerContacts : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Puts the touching pairs in `touching`, sorted, each once.
    void Touching(std::vector<FixturePair>& touching);

  private:
    struct Count {
        FixturePair pair;
        int contacts;
    };

    // Adds the events told since the last call to the counts.
    void TakeUpEvents();

    // Begins count 1, ends -1; their room kept between steps.
    std::vector<Count> events_;
    // Sorted by pair; none at 0.
    std::vector<Count> touching_;
    std::vector<Count> merged_;
};

}  // namespace dravel::platform
