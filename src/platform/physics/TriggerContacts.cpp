// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/TriggerContacts.h"

#include <algorithm>

namespace dravel::platform {
namespace {

// Keeps a count of touching Box2D contacts for each pair of fixtures with a sensor in it. The
// contact callbacks only append +1 or -1 events; Touching merges these into the sorted counts
// before it lists the pairs.
bool BetweenTriggers(const b2Contact& contact) {
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}

FixturePair PairIn(b2Contact& contact) {
    return PairOf(*contact.GetFixtureA(), *contact.GetFixtureB());
}

}  // namespace

void TriggerContacts::BeginContact(b2Contact* contact) {
    if (BetweenTriggers(*contact)) events_.push_back({PairIn(*contact), 1});
}

void TriggerContacts::EndContact(b2Contact* contact) {
    if (BetweenTriggers(*contact)) events_.push_back({PairIn(*contact), -1});
}

void TriggerContacts::Touching(std::vector<FixturePair>& touching) {
    TakeUpEvents();
    touching.clear();
    for (const Count& c : touching_) touching.push_back(c.pair);
}

void TriggerContacts::TakeUpEvents() {
    if (events_.empty()) return;
    const auto byPair = [](const Count& a, const Count& b) { return a.pair < b.pair; };
    // The merge below needs pair order; events of one pair may land in any order, since they are
    // only summed.
    std::sort(events_.begin(), events_.end(), byPair);
    merged_.clear();
    const auto add = [&](const Count& c) {
        if (!merged_.empty() && merged_.back().pair == c.pair) {
            merged_.back().contacts += c.contacts;
        } else {
            merged_.push_back(c);
        }
    };
    // Both are sorted: one walk adds the events to the counts.
    auto event = events_.begin();
    for (const Count& c : touching_) {
        // Strictly less: events for c's own pair wait until c is added, then join its count.
        for (; event != events_.end() && event->pair < c.pair; ++event) add(*event);
        add(c);
    }
    std::for_each(event, events_.end(), add);
    // Dropped only after the full sum, as a running count may pass through 0: 1 - 1 + 1 stays
    // touching.
    std::erase_if(merged_, [](const Count& c) { return c.contacts == 0; });
    touching_.swap(merged_);
    events_.clear();
}

}  // namespace dravel::platform
