// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/ContactBook.h"

#include "platform/scene/GameObject.h"

namespace dravel::platform {

void ContactBook::Update(const std::vector<FixturePair>& touching) {
    // Both lists are sorted: one walk sorts the pairs into enters, stays and exits.
    std::vector<FixturePair> enters;
    std::vector<FixturePair> stays;
    std::vector<Sides> exits;
    auto before = touching_.begin();
    for (const FixturePair& p : touching) {
        for (; before != touching_.end() && *before < p; before = touching_.erase(before)) {
            exits.push_back(SidesOf(*before));
        }
        if (before != touching_.end() && *before == p) {
            stays.push_back(p);
            ++before;
        } else {
            enters.push_back(p);
        }
    }
    for (; before != touching_.end(); before = touching_.erase(before)) {
        exits.push_back(SidesOf(*before));
    }
    // Handlers may deactivate either side, which frees its slot and delivers its
    // exits: every pair is looked up again before it is told.
    for (const FixturePair& p : enters) {
        const Sides sides = SidesOf(p);
        if (!sides.a || !sides.b) continue;
        // Counted as touching before the handlers run, so that one which sends
        // either side away gives the pair its exit.
        touching_.insert(p);
        Deliver(sides.a, sides.b, &Component::OnTriggerEnter);
    }
    for (const FixturePair& p : stays) {
        Deliver(colliderOf_(p.first), colliderOf_(p.second), &Component::OnTriggerStay);
    }
    DeliverExits(exits);
}

std::vector<ContactBook::Sides> ContactBook::Part(uint64_t fixture) {
    std::vector<Sides> parted;
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first == fixture || it->second == fixture) {
            parted.push_back(SidesOf(*it));
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    return parted;
}

void ContactBook::DeliverExits(const std::vector<Sides>& parted) {
    for (const Sides& p : parted) Deliver(p.a, p.b, &Component::OnTriggerExit);
}

ContactBook::Sides ContactBook::SidesOf(const FixturePair& pair) const {
    return {colliderOf_(pair.first), colliderOf_(pair.second)};
}

void ContactBook::Deliver(const ComponentRef<Collider>& a, const ComponentRef<Collider>& b,
                          Handler handler) {
    Notify(a, b, handler);
    Notify(b, a, handler);
}

void ContactBook::Notify(const ComponentRef<Collider>& receiver,
                         const ComponentRef<Collider>& other, Handler handler) {
    const Collider* self = receiver.Get();
    if (self == nullptr || !other) return;
    const std::vector<Component*> now = self->gameObject().Components();
    // Handles, not pointers: a handler may remove components or destroy objects.
    const std::vector<ComponentRef<Component>> components(now.begin(), now.end());
    for (const ComponentRef<Component>& ref : components) {
        Component* c = ref.Get();
        Collider* o = other.Get();
        if (o == nullptr) return;
        if (c != nullptr && c->IsActiveAndEnabled()) (c->*handler)(*o);
    }
}

}  // namespace dravel::platform
