// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/ContactBook.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace dravel::platform {
namespace {

constexpr size_t kStaysAhead = 4;

}  // namespace

void ContactBook::Update(const std::vector<FixturePair>& touching) {
    enters_.clear();
    stays_.clear();
    exits_.clear();
    next_.clear();
    // Both lists are sorted: one walk sorts the pairs into enters, stays and exits.
    auto before = touching_.begin();
    for (const FixturePair& p : touching) {
        for (; before != touching_.end() && before->pair < p; ++before) Leave(*before);
        const bool held = before != touching_.end() && before->pair == p;
        if (held && !before->parted) {
            stays_.push_back(p);
            next_.push_back(*before);
        } else {
            enters_.push_back(p);
        }
        if (held) ++before;
    }
    std::for_each(before, touching_.end(), [this](const Touching& t) { Leave(t); });
    touching_.swap(next_);
    sorted_ = touching_.size();
    // Handlers may deactivate either side, which frees its slot and delivers its
    // exits: every pair is looked up again before it is told.
    for (const FixturePair& p : enters_) {
        const Sides sides = SidesOf(p);
        if (!sides.a || !sides.b) continue;
        // Counted as touching before the handlers run, so that one which sends
        // either side away gives the pair its exit.
        Remember(p);
        Deliver(p, kEnter);
    }
    std::inplace_merge(touching_.begin(), touching_.begin() + static_cast<std::ptrdiff_t>(sorted_),
                       touching_.end(),
                       [](const Touching& a, const Touching& b) { return a.pair < b.pair; });
    sorted_ = touching_.size();
    // The pairs' fixtures lie all over memory: they are asked for a few pairs ahead.
    for (size_t i = 0; i < stays_.size(); ++i) {
        if (i + kStaysAhead < stays_.size()) {
            colliders_.Prefetch(stays_[i + kStaysAhead].first);
            colliders_.Prefetch(stays_[i + kStaysAhead].second);
        }
        Deliver(stays_[i], kStay);
    }
    DeliverExits(exits_);
}

std::vector<ContactBook::Sides> ContactBook::Part(uint64_t fixture) {
    std::vector<FixturePair> pairs;
    if (const auto it = partners_.find(fixture); it != partners_.end()) {
        for (uint64_t other : it->second) pairs.push_back(std::minmax(fixture, other));
    }
    // In pair order, as the exits of a step go.
    std::sort(pairs.begin(), pairs.end());
    std::vector<Sides> parted;
    for (const FixturePair& pair : pairs) {
        parted.push_back(SidesOf(pair));
        Forget(pair);
    }
    return parted;
}

void ContactBook::Remember(const FixturePair& pair) {
    touching_.push_back({pair});
    partners_[pair.first].push_back(pair.second);
    partners_[pair.second].push_back(pair.first);
}

void ContactBook::Forget(const FixturePair& pair) {
    // Each part of the list is in pair order.
    const auto byPair = [](const Touching& t, const FixturePair& p) { return t.pair < p; };
    const auto sortedEnd = touching_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    auto it = std::lower_bound(touching_.begin(), sortedEnd, pair, byPair);
    if (it == sortedEnd || it->pair != pair) {
        it = std::lower_bound(sortedEnd, touching_.end(), pair, byPair);
    }
    if (it == touching_.end() || it->pair != pair || it->parted) return;
    it->parted = true;
    DropPartners(pair);
}

void ContactBook::Leave(const Touching& touching) {
    if (touching.parted) return;
    exits_.push_back(SidesOf(touching.pair));
    DropPartners(touching.pair);
}

void ContactBook::DropPartners(const FixturePair& pair) {
    const auto drop = [this](uint64_t fixture, uint64_t other) {
        const auto it = partners_.find(fixture);
        if (it == partners_.end()) return;
        std::erase(it->second, other);
        if (it->second.empty()) partners_.erase(it);
    };
    drop(pair.first, pair.second);
    drop(pair.second, pair.first);
}

void ContactBook::DeliverExits(const std::vector<Sides>& parted) {
    for (const Sides& p : parted) Deliver(p.a, p.b, kExit);
}

ContactBook::Sides ContactBook::SidesOf(const FixturePair& pair) const {
    return {colliders_.ColliderRef(pair.first), colliders_.ColliderRef(pair.second)};
}

bool ContactBook::Handles(uint64_t fixture, const Delivery& delivery) const {
    return (colliders_.Handled(fixture) & delivery.contact) != 0;
}

void ContactBook::Deliver(const FixturePair& pair, const Delivery& delivery) const {
    const bool first = Handles(pair.first, delivery);
    if (!first && !Handles(pair.second, delivery)) return;
    const Sides sides = SidesOf(pair);
    if (first) Notify(sides.a, sides.b, delivery);
    // Asked again: the first side's handlers may have given the second new components.
    if (Handles(pair.second, delivery)) Notify(sides.b, sides.a, delivery);
}

void ContactBook::Deliver(const ComponentRef<Collider>& a, const ComponentRef<Collider>& b,
                          const Delivery& delivery) {
    Notify(a, b, delivery);
    Notify(b, a, delivery);
}

void ContactBook::Notify(const ComponentRef<Collider>& receiver,
                         const ComponentRef<Collider>& other, const Delivery& delivery) {
    const Collider* self = receiver.Get();
    if (self == nullptr || !other) return;
    // Handles, not pointers: a handler may remove components or destroy objects.
    // They go on one stack kept between deliveries; a delivery that a handler
    // sets off puts its own above them and takes them off again. Components
    // without a handler for the contact are left out.
    static std::vector<ComponentRef<Component>> told;
    const size_t first = told.size();
    self->gameObject().ForEachComponent([&](Component& c) {
        if (c.Handles(delivery.contact)) told.emplace_back(&c);
    });
    const size_t end = told.size();
    for (size_t i = first; i < end; ++i) {
        Component* c = told[i].Get();
        Collider* o = other.Get();
        if (o == nullptr) break;
        if (c != nullptr && c->IsActiveAndEnabled()) (c->*delivery.handler)(*o);
    }
    told.resize(first);
}

}  // namespace dravel::platform
