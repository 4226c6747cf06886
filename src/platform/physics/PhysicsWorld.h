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
// objects: enters, then stays, then exits. A collider that is deactivated or
// destroyed delivers its exits at once, to the components that are still
// active. Contacts are kept as handles into the tables here (index and
// generation), never as pointers. One per engine: create it before the scene
// (objects that exist already are taken in) and destroy it before the engine.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRef.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

class b2Body;
class b2Fixture;
class b2World;

namespace dravel::platform {

class PhysicsWorld : public FrameHook {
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

    // Colliders whose outline overlaps the circle around `center` (x and z),
    // where they stood at the last step. Triggers included.
    std::vector<Collider*> OverlapCircle(glm::vec3 center, float radius) const;
    // Bodies in the simulation, disabled ones included.
    size_t BodyCount() const;

  private:
    friend class Rigidbody;
    friend class Collider;

    // Entries addressed by handles that pack index and generation; a handle of
    // a removed entry reads as empty, and 0 is never a handle.
    template <class T>
    class Slots {
      public:
        uint64_t Add(T value);
        T* Get(uint64_t handle);
        const T* Get(uint64_t handle) const;
        void Remove(uint64_t handle);
        size_t Capacity() const { return entries_.size(); }
        size_t Size() const { return entries_.size() - free_.size(); }
        // The handle of the entry at `index`, 0 when it is free.
        uint64_t HandleAt(size_t index) const;

      private:
        struct Entry {
            T value{};
            uint32_t generation = 0;
            bool live = false;
        };
        std::vector<Entry> entries_;
        std::vector<uint32_t> free_;
    };

    struct Body {
        b2Body* body = nullptr;
        ComponentRef<Rigidbody> rigidbody;  // empty for a collider's own static body
        ObjectRef object;                   // whose transform the body follows
        glm::vec2 syncedPosition{0.0f};     // the transform as last taken or written
        float syncedAngle = 0.0f;
    };
    // What a fixture is built from; a change rebuilds it.
    struct Outline {
        uint64_t body = 0;  // 0: no fixture for now
        ColliderShape shape;
        glm::vec2 offset{0.0f};  // in the body's frame
        float angle = 0.0f;
        bool trigger = false;
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    struct Fixture {
        b2Fixture* fixture = nullptr;
        ComponentRef<Collider> collider;
        uint64_t ownBody = 0;  // the static body made for a collider without a Rigidbody
        Outline built;
    };
    // Two fixture handles, the smaller first.
    using Pair = std::pair<uint64_t, uint64_t>;
    struct Sides {
        ComponentRef<Collider> a;
        ComponentRef<Collider> b;
    };
    using Handler = void (Component::*)(Collider&);

    void Attach(Rigidbody& rigidbody);
    void Suspend(Rigidbody& rigidbody);
    void Forget(Rigidbody& rigidbody);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void TakeInExisting(World& world);

    uint64_t MakeBody(GameObject& object, Rigidbody* rigidbody);
    void DestroyBody(uint64_t handle);
    void ApplySettings(Body& body, const Rigidbody& rigidbody);
    void FollowTransform(Body& body);
    void SyncFixtures();
    void SyncBodies();
    void WriteBack();
    Outline Resolve(Fixture& fixture, const Collider& collider);
    void Rebuild(Fixture& fixture, uint64_t handle, const Outline& outline);
    void DropFixture(Fixture& fixture);
    void DropOwnBody(Fixture& fixture);
    // Frees a fixture slot; returns the contacts it was in.
    std::vector<Sides> Release(uint64_t handle);

    std::vector<Pair> CollectTouching() const;
    void AddStillTriggers(std::vector<Pair>& touching) const;
    void DeliverContacts(const std::vector<Pair>& touching);
    Collider* ColliderOf(uint64_t handle) const;
    Sides SidesOf(const Pair& pair) const;
    static void Deliver(const ComponentRef<Collider>& a, const ComponentRef<Collider>& b,
                        Handler handler);
    static void Notify(const ComponentRef<Collider>& receiver, const ComponentRef<Collider>& other,
                       Handler handler);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    Slots<Body> bodies_;
    Slots<Fixture> fixtures_;
    // Pairs whose enter has been delivered and whose exit has not.
    std::set<Pair> touching_;
};

}  // namespace dravel::platform
