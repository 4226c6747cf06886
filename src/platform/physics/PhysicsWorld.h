// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The physics of the ground plane: a frame hook that owns the Box2D world and
// steps it after each FixedUpdate pass. World (x, z) is Box2D (x, y); the
// height y is left alone, and a body turns only with its object's heading
// about the vertical axis (collisions never turn it). Before a step the bodies
// and fixtures are brought up to date with their components and transforms
// (objects moved by code jump there); after it dynamic bodies write their
// positions back, and trigger contacts are delivered to the components of both
// objects: enters, then stays, then exits. Only what changed is brought up to
// date: components, objects and transforms tell of their changes as they
// happen, and the bodies and fixtures they feed are taken up at the next step
// in the order of their slots. A collider that is deactivated or
// destroyed delivers its exits at once, to the components that are still
// active. Contacts are kept as handles into the tables here (index and
// generation), never as pointers. One per engine: create it before the scene
// (objects that exist already are taken in) and destroy it before the engine.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SlotSet.h"
#include "platform/physics/SlotTable.h"
#include "platform/physics/WatchTable.h"
#include "platform/scene/ComponentRef.h"

class b2Body;
class b2Fixture;
class b2World;

namespace dravel::platform {

class PhysicsWorld : public FrameHook,
                     private WatchTable::Listener,
                     private ContactBook::Colliders {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world stepping that engine, if there is one.
    static PhysicsWorld* Find(const Engine& engine);
    // The physics world of the engine that runs the object's world.
    static PhysicsWorld* Of(const GameObject& object);

    void OnFixedStep(Engine& engine, float step) override;

    // Queries tell the objects' layers 0 to 15 apart; higher layers count as
    // 15. Layers leave contacts alone: every layer touches every other.
    static constexpr uint16_t kAllLayers = PhysicsQuery::kAllCategories;
    static constexpr uint16_t LayerMask(int layer) {
        return static_cast<uint16_t>(1u << (layer < 0 ? 0 : layer > 15 ? 15 : layer));
    }

    // Colliders on objects of the layers in `layers` whose outline overlaps
    // the circle around `center` (x and z), where they stood at the last step.
    // Triggers included.
    std::vector<Collider*> OverlapCircle(glm::vec3 center, float radius,
                                         uint16_t layers = kAllLayers) const;
    // The same colliders put in `found` in place of what it held.
    void OverlapCircle(glm::vec3 center, float radius, uint16_t layers,
                       std::vector<Collider*>& found) const;
    // Bodies in the simulation, disabled ones included.
    size_t BodyCount() const;

  private:
    friend class Rigidbody;
    friend class Collider;

    // What a body is to bring up to date at the next step; kEnded: whether
    // its object or Rigidbody is still there.
    enum Due : uint8_t { kFollow = 1, kSettings = 2, kMotion = 4, kEnded = 8 };
    // What every step reads of a moving body comes first.
    struct Body {
        b2Body* body = nullptr;
        // The object whose transform the body follows, and the Rigidbody (none
        // for a collider's own static body), for the passes after the body's
        // sync in a step: an object that ends, or loses a component, tells
        // its watch, which has the body checked against the handles below
        // at the next sync.
        GameObject* objectNow = nullptr;
        Rigidbody* rigidbodyNow = nullptr;
        WatchTable::Entry* watch = nullptr;  // the object's
        // The position the body last wrote to its transform; NaN once the
        // object has moved since, which makes the next write go through.
        glm::vec2 written{NAN};
        // The Rigidbody's velocity as last given to the body or taken from it.
        glm::vec2 velocity{0.0f};
        glm::vec2 syncedPosition{0.0f};  // the transform as last taken or written
        float syncedAngle = 0.0f;
        // A collider's own body: static, always enabled, and moved by no
        // write, so that the write back passes it by without reading it.
        bool colliderOwn = false;
        uint8_t due = 0;
        // The body angle of the object's rotation, worked out again only
        // when the rotation changes (no rotation has NaN's bits).
        glm::quat angleOf{NAN, NAN, NAN, NAN};
        float angle = 0.0f;
        ComponentRef<Rigidbody> rigidbody;  // empty for a collider's own static body
        ObjectRef object;
    };
    // What a fixture is built from; a change rebuilds it.
    struct Outline {
        uint64_t body = 0;  // 0: no fixture for now
        ColliderShape shape;
        glm::vec2 offset{0.0f};  // in the body's frame
        float angle = 0.0f;
        bool trigger = false;
        uint16_t layer = 0;  // LayerMask of the collider's object
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    // What contacts, queries and moves read of a fixture comes first.
    struct Fixture {
        ComponentRef<Collider> collider;
        // The contacts that components of the collider's object define
        // handlers for, worked out with the outline; every contact until
        // then and from a change of the object's components.
        uint8_t handled = ContactBook::kEveryContact;
        // Whether the body follows the collider's object itself: then a move
        // of the object changes the outline only through its scale or lineage.
        bool bodyHere = false;
        WatchTable::Entry* watch = nullptr;  // the collider's object's
        // The lineage version of the collider's object when its attached
        // Rigidbody, `rigidbody`, was looked up (0: not yet).
        uint64_t rigidbodyAt = 0;
        // The collider object's lossy scale when the outline was worked out.
        glm::vec3 scale{NAN};
        b2Fixture* fixture = nullptr;  // the first piece; a long box has more
        ComponentRef<Rigidbody> rigidbody;
        WatchTable::Entry* leansOn = nullptr;  // its Rigidbody's object's, when that is another
        uint64_t ownBody = 0;  // the static body made for a collider without a Rigidbody
        Outline built;
    };
    // Noted on a watch for a move told while bodies write their positions back.
    static constexpr uint8_t kWrittenBack = 16;

    // A change of a component's settings, taken up at the next step.
    static void Note(const Rigidbody& rigidbody, Due due);
    static void Note(const Collider& collider);

    void Attach(Rigidbody& rigidbody);
    void Suspend(Rigidbody& rigidbody);
    void Forget(Rigidbody& rigidbody);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void TakeInExisting(World& world);

    uint64_t MakeBody(GameObject& object, Rigidbody* rigidbody);
    void DestroyBody(uint64_t handle);
    void Schedule(uint64_t handle, Body& body, uint8_t due);
    // Puts a body among those that write back or among the kinematic ones,
    // or takes it out of them.
    void ListByKind(uint64_t handle, const Body& body);
    void ApplySettings(uint64_t handle, Body& body, const Rigidbody& rigidbody);
    void ApplyMotion(Body& body, Rigidbody& rigidbody);
    void TakeBackForces();
    float AngleOf(Body& body);
    void FollowTransform(Body& body);
    // Wakes a body that the game moved or built on, or, for a static one,
    // the bodies it touched and those it reaches now.
    void Wake(b2Body& body);
    void SyncBody(uint64_t handle, Body& body, uint8_t due);
    void SyncFixtures();
    void SyncBodies();
    void WriteBack();
    void WriteBack(Body& body);
    static void Prefetch(const Body& body);

    uint8_t Heard(WatchTable::Entry& entry, ObjectWatch::Change change) override;
    // Turns the changes told to objects into work for their bodies and fixtures.
    void TakeUpChanges();
    // The same for the moves told while writing back: they only move bodies.
    void TakeUpWrites();
    void TakeUpWrite(const WatchTable::Entry& entry);
    static void ReadTransform(const WatchTable::Entry& entry);

    // Has a fixture worked out again at the next step.
    void ScheduleRework(uint64_t handle);
    void ScheduleBelow(const GameObject& object);
    // Whether the fixture was worked out for the lineage and scale of its
    // collider's object as they are now.
    static bool StillBuilt(const Fixture& fixture, const GameObject& object);
    Outline Resolve(uint64_t handle, Fixture& fixture, const Collider& collider);
    const Rigidbody* AttachedRigidbody(uint64_t handle, Fixture& fixture, const Collider& collider);
    void LeanOn(uint64_t handle, Fixture& fixture, const Rigidbody* rigidbody);
    void Rebuild(Fixture& fixture, uint64_t handle, const Outline& outline);
    void DropFixture(Fixture& fixture, uint64_t handle);
    void DropOwnBody(Fixture& fixture);
    // Frees a fixture slot; returns the contacts it was in.
    std::vector<ContactBook::Sides> Release(uint64_t handle);
    Collider* ColliderOf(uint64_t handle) const;
    ComponentRef<Collider> ColliderRef(uint64_t handle) const override;
    uint8_t Handled(uint64_t handle) const override;
    void Prefetch(uint64_t handle) const override { fixtures_.Prefetch(handle); }
    static uint8_t HandledBy(const GameObject& object);
    // The object's components changed: its fixtures no longer know their handlers.
    void ForgetHandlers(const WatchTable::Entry& entry);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    PhysicsQuery query_;
    SlotTable<Body> bodies_;
    SlotTable<Fixture> fixtures_;
    WatchTable watches_{*this};
    // The slots of the bodies and fixtures to bring up to date at the next step.
    SlotSet bodiesDue_;
    SlotSet fixturesDue_;
    // The slots of the enabled dynamic bodies, which write their positions back.
    SlotSet writers_;
    // The slots of the enabled kinematic bodies, and their bodies at a step.
    SlotSet kinematic_;
    std::vector<b2Body*> kinematicBodies_;
    // The forces given to bodies for the next step, taken back after it:
    // Box2D would clear the force of every body, at rest or static too.
    struct Push {
        b2Body* body;
        glm::vec2 force;
    };
    std::vector<Push> pushes_;
    bool writingBack_ = false;
    // The bodies that write back in a step, kept between steps.
    std::vector<Body*> writersNow_;
    // The watch of the object whose body writes its position now.
    const WatchTable::Entry* writing_ = nullptr;
    ContactBook contacts_;
    // The fixtures a query found, kept between queries.
    mutable std::vector<uint64_t> overlapping_;
    // The trigger pairs touching after a step, kept between steps.
    std::vector<FixturePair> touching_;
};

}  // namespace dravel::platform
