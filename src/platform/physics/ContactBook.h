// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Which trigger pairs touch, step to step: told the pairs touching now, it
// delivers enters, then stays, then exits to the components of both objects.
// Pairs are fixture handles; colliders are looked up afresh before each
// delivery, since a handler may send either side away: the handles kept for
// the fixtures are copied, never made again from the colliders. A side whose
// object has no handler for a contact is passed by without a look at its
// components.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::platform {

class ContactBook {
  public:
    struct Sides {
        ComponentRef<Collider> a;
        ComponentRef<Collider> b;
    };
    static constexpr uint8_t kEveryContact =
        Component::kTriggerEnter | Component::kTriggerStay | Component::kTriggerExit;
    // Where the handles of the fixtures' colliders are kept.
    class Colliders {
      public:
        // Empty for a fixture that is gone.
        virtual ComponentRef<Collider> ColliderRef(uint64_t fixture) const = 0;
        // The contacts that components of the fixture's object may handle:
        // kEveryContact where that is not known.
        virtual uint8_t Handled(uint64_t fixture) const = 0;
        // Asks for the memory of what the two calls above read, ahead of them.
        virtual void Prefetch(uint64_t fixture) const = 0;

      protected:
        ~Colliders() = default;
    };

    explicit ContactBook(const Colliders& colliders) : colliders_(colliders) {}

    // `touching` is sorted, each pair once.
    void Update(const std::vector<FixturePair>& touching);
    // Forgets the pairs a fixture is in and returns them, for their exits.
    std::vector<Sides> Part(uint64_t fixture);
    static void DeliverExits(const std::vector<Sides>& parted);

  private:
    // A contact and the handler that is told it.
    struct Delivery {
        Component::Contact contact;
        void (Component::*handler)(Collider&);
    };
    static constexpr Delivery kEnter{Component::kTriggerEnter, &Component::OnTriggerEnter};
    static constexpr Delivery kStay{Component::kTriggerStay, &Component::OnTriggerStay};
    static constexpr Delivery kExit{Component::kTriggerExit, &Component::OnTriggerExit};

    Sides SidesOf(const FixturePair& pair) const;
    bool Handles(uint64_t fixture, const Delivery& delivery) const;
    // Tells the sides of a pair that handle the contact.
    void Deliver(const FixturePair& pair, const Delivery& delivery) const;
    static void Deliver(const ComponentRef<Collider>& a, const ComponentRef<Collider>& b,
                        const Delivery& delivery);
    static void Notify(const ComponentRef<Collider>& receiver, const ComponentRef<Collider>& other,
                       const Delivery& delivery);

    struct Touching {
        FixturePair pair;
        bool parted = false;  // forgotten since the last update
    };

    // Adds a pair to the touching ones, after those there; forgets one.
    void Remember(const FixturePair& pair);
    void Forget(const FixturePair& pair);
    // A pair's exit, unless it was parted already.
    void Leave(const Touching& touching);
    void DropPartners(const FixturePair& pair);

    const Colliders& colliders_;
    // The pairs of an update, their room kept between updates.
    std::vector<FixturePair> enters_;
    std::vector<FixturePair> stays_;
    std::vector<Sides> exits_;
    // Pairs whose enter has been delivered and whose exit has not, in pair
    // order up to `sorted_`; the enters of an update come after, in their own
    // order, until all enters are told. A parted pair stays until the next
    // update, marked.
    std::vector<Touching> touching_;
    size_t sorted_ = 0;
    std::vector<Touching> next_;
    // The other side of each touching pair a fixture is in, so that a fixture
    // that goes away finds its pairs without a walk over all of them.
    std::unordered_map<uint64_t, std::vector<uint64_t>> partners_;
};

}  // namespace dravel::platform
