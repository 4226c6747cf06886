// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/physics/FixtureWalk.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectArena.h"
#include "platform/scene/World.h"

namespace dravel::platform {
namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// How many bodies ahead the write back asks for the memory it will read.
constexpr size_t kWritesAhead = 8;
// Outlines thinner than this make no fixture (an object scaled to nothing).
constexpr float kSmallestExtent = 1e-4f;
// The broadphase files each fixture by its box. One much larger than the
// things around it (a wall along a large stage) draws them all under it in
// the tree and slows every query there: a box longer than this along either
// side is filed as pieces no longer.
constexpr float kLongestPiece = 24.0f;

std::vector<PhysicsWorld*>& Registry() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }

glm::vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Compared bit for bit: a zero that changes sign is a change.
bool SameBits(glm::vec2 a, glm::vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }

// Heading about the vertical axis, in radians; 0 looks along +z.
float Heading(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(forward.x, forward.z);
}

// A turn about +y takes +z towards +x, which in Box2D's (x, y) = (x, z) is clockwise.
float BodyAngle(glm::quat rotation) { return -Heading(rotation); }

struct Placement {
    glm::vec2 offset;
    float angle;
    glm::vec2 scale;
};

// Where the collider sits in the frame of `bodyObject` (its own object or an
// ancestor). Only the local transforms in between count, so a moving body does
// not shake its fixtures' placement through rounding.
Placement PlaceIn(const GameObject& bodyObject, const Collider& collider) {
    glm::mat4 chain(1.0f);
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    for (const GameObject* o = &collider.gameObject(); o != nullptr && o != &bodyObject;
         o = o->Parent()) {
        chain = o->GetTransform().LocalMatrix() * chain;
        turn = o->GetTransform().LocalRotation() * turn;
    }
    const glm::vec3 centre = glm::vec3(chain * glm::vec4(collider.Center(), 1.0f)) *
                             bodyObject.GetTransform().LossyScale();
    return {Ground(centre), -Heading(turn), Ground(collider.transform().LossyScale())};
}

bool HasArea(const ColliderShape& shape) {
    return shape.extents.x > kSmallestExtent && shape.extents.y > kSmallestExtent;
}

int PiecesAlong(float extent) {
    return std::max(1, static_cast<int>(std::ceil(2.0f * extent / kLongestPiece)));
}

// Calls `make` with the shape of each piece of a box in its body's frame.
template <class Make>
void ForEachPiece(glm::vec2 extents, glm::vec2 offset, float angle, Make&& make) {
    const int across = PiecesAlong(extents.x);
    const int along = PiecesAlong(extents.y);
    b2PolygonShape box;
    if (across == 1 && along == 1) {
        box.SetAsBox(extents.x, extents.y, ToB2(offset), angle);
        make(box);
        return;
    }
    const glm::vec2 half =
        extents / glm::vec2(static_cast<float>(across), static_cast<float>(along));
    const b2Rot turn(angle);
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < along; ++j) {
            const b2Vec2 local(half.x * static_cast<float>(2 * i + 1) - extents.x,
                               half.y * static_cast<float>(2 * j + 1) - extents.y);
            box.SetAsBox(half.x, half.y, ToB2(offset) + b2Mul(turn, local), angle);
            make(box);
        }
    }
}

}  // namespace

// ---- life ----

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      query_(*world_),
      contacts_(*this) {
    // Bodies at rest sleep: a sleeping body is left out of the step, and a
    // contact between two bodies that do not move is not looked at again.
    // Whatever the game moves or makes wakes the bodies it can reach (Wake),
    // so that a standing body still notices a trigger that moves onto it.
    world_->SetAllowSleeping(true);
    // Nothing here is fast enough to pass through an outline within a step,
    // and projectiles are triggers, which are never swept: the step leaves
    // out the search for times of impact, which walks every contact.
    world_->SetContinuousPhysics(false);
    // The forces given are taken back after the step (TakeBackForces).
    world_->SetAutoClearForces(false);
    Registry().push_back(this);
    engine_.AddHook(*this);
    TakeInExisting(engine_.GetWorld());
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(*this);
    std::erase(Registry(), this);
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
    for (PhysicsWorld* physics : Registry()) {
        if (&physics->engine_ == &engine) return physics;
    }
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const GameObject& object) {
    const Engine* engine = object.GetWorld().GetEngine();
    return engine ? Find(*engine) : nullptr;
}

void PhysicsWorld::TakeInExisting(World& world) {
    std::vector<GameObject*> stack = world.Roots();
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!go->ActiveInHierarchy()) continue;
        for (Component* c : go->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(c)) Attach(*rigidbody);
            if (auto* collider = dynamic_cast<Collider*>(c)) Attach(*collider);
        }
        for (GameObject* child : go->Children()) stack.push_back(child);
    }
}

size_t PhysicsWorld::BodyCount() const { return bodies_.Size(); }

std::vector<Collider*> PhysicsWorld::OverlapCircle(glm::vec3 center, float radius,
                                                   uint16_t layers) const {
    std::vector<Collider*> found;
    OverlapCircle(center, radius, layers, found);
    return found;
}

void PhysicsWorld::OverlapCircle(glm::vec3 center, float radius, uint16_t layers,
                                 std::vector<Collider*>& found) const {
    found.clear();
    overlapping_.clear();
    query_.OverlapCircle(Ground(center), radius, layers, overlapping_);
    for (uint64_t handle : overlapping_) {
        if (Collider* collider = ColliderOf(handle)) found.push_back(collider);
    }
}

// ---- components coming and going ----

void PhysicsWorld::Note(const Rigidbody& rigidbody, Due due) {
    PhysicsWorld* physics = Of(rigidbody.gameObject());
    if (physics == nullptr) return;
    Body* body = physics->bodies_.Get(rigidbody.handle_);
    if (body != nullptr) physics->Schedule(rigidbody.handle_, *body, due);
}

void PhysicsWorld::Note(const Collider& collider) {
    PhysicsWorld* physics = Of(collider.gameObject());
    if (physics == nullptr) return;
    Fixture* fixture = physics->fixtures_.Get(collider.handle_);
    if (fixture != nullptr) physics->ScheduleRework(collider.handle_);
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    Body* body = bodies_.Get(rigidbody.handle_);
    if (body == nullptr || !body->rigidbody.Is(&rigidbody)) {
        rigidbody.handle_ = MakeBody(rigidbody.gameObject(), &rigidbody);
        body = bodies_.Get(rigidbody.handle_);
        // The colliders at and below it may have waited for it or stood on another body.
        ScheduleBelow(rigidbody.gameObject());
    }
    // A pooled object comes back at rest, wherever it was put.
    body->body->SetEnabled(true);
    Wake(*body->body);
    body->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->velocity = glm::vec2(0.0f);
    body->written = glm::vec2(NAN);
    rigidbody.velocity_ = glm::vec2(0.0f);
    rigidbody.velocitySet_ = false;
    rigidbody.force_ = glm::vec2(0.0f);
    ApplySettings(rigidbody.handle_, *body, rigidbody);
    FollowTransform(*body);
    query_.Changed();
}

void PhysicsWorld::Suspend(Rigidbody& rigidbody) {
    Body* body = bodies_.Get(rigidbody.handle_);
    if (body != nullptr && body->rigidbody.Is(&rigidbody)) {
        body->body->SetEnabled(false);
        ListByKind(rigidbody.handle_, *body);
    }
    query_.Changed();
}

void PhysicsWorld::Forget(Rigidbody& rigidbody) {
    Body* body = bodies_.Get(rigidbody.handle_);
    if (body != nullptr && body->rigidbody.Is(&rigidbody)) DestroyBody(rigidbody.handle_);
    rigidbody.handle_ = 0;
    query_.Changed();
}

void PhysicsWorld::Attach(Collider& collider) {
    const Fixture* existing = fixtures_.Get(collider.handle_);
    if (existing != nullptr && existing->collider.Is(&collider)) return;
    Fixture fresh;
    fresh.collider = &collider;
    const uint64_t handle = fixtures_.Add(std::move(fresh));
    collider.handle_ = handle;
    Fixture& fixture = *fixtures_.Get(handle);
    fixture.watch = &watches_.Of(collider.gameObject());
    fixture.watch->fixtures.push_back(handle);
    ScheduleRework(handle);
}

void PhysicsWorld::Detach(Collider& collider) {
    const Fixture* fixture = fixtures_.Get(collider.handle_);
    if (fixture == nullptr || !fixture->collider.Is(&collider)) return;
    const std::vector<ContactBook::Sides> parted = Release(collider.handle_);
    collider.handle_ = 0;
    // The slot is gone already: handlers that look around no longer find it.
    ContactBook::DeliverExits(parted);
}

std::vector<ContactBook::Sides> PhysicsWorld::Release(uint64_t handle) {
    std::vector<ContactBook::Sides> parted = contacts_.Part(handle);
    Fixture& fixture = *fixtures_.Get(handle);
    DropFixture(fixture, handle);
    DropOwnBody(fixture);
    LeanOn(handle, fixture, nullptr);
    watches_.Drop(*fixture.watch, fixture.watch->fixtures, handle);
    fixturesDue_.Erase(static_cast<uint32_t>(handle));
    fixtures_.Remove(handle);
    query_.Changed();
    return parted;
}

// ---- changes told by objects ----

uint8_t PhysicsWorld::Heard(WatchTable::Entry& entry, ObjectWatch::Change change) {
    if (change == ObjectWatch::kLineage) ForgetHandlers(entry);
    if (change != ObjectWatch::kMoved) return change;
    // A body's own write is taken up where it writes.
    const bool ownWrite = &entry == writing_;
    if (ownWrite && entry.bodies.size() == 1) return 0;
    // A body whose object moved writes its position again, even where it stays.
    for (uint64_t handle : entry.bodies) bodies_.Get(handle)->written = glm::vec2(NAN);
    if (ownWrite) return 0;
    return writingBack_ ? kWrittenBack : uint8_t{change};
}

void PhysicsWorld::ReadTransform(const WatchTable::Entry& entry) {
    // World values that are read are told again when they next go stale.
    if (const GameObject* object = entry.object.Get()) object->GetTransform().Position();
}

void PhysicsWorld::TakeUpChanges() {
    constexpr uint8_t kRebuilt = ObjectWatch::kLineage | ObjectWatch::kGone;
    watches_.TakeChanged([&](WatchTable::Entry& entry, uint8_t changes) -> uint8_t {
        // A body whose object or Rigidbody went is found out and ended there.
        const uint8_t due = ((changes & ObjectWatch::kMoved) != 0 ? kFollow : 0) |
                            ((changes & kRebuilt) != 0 ? kFollow | kEnded : 0);
        if (due != 0) {
            for (uint64_t handle : entry.bodies) Schedule(handle, *bodies_.Get(handle), due);
        }
        const GameObject* object = entry.object.Get();
        for (uint64_t handle : entry.fixtures) {
            const Fixture& fixture = *fixtures_.Get(handle);
            const bool own = fixture.watch == &entry;
            const bool reshaped =
                (changes & kRebuilt) != 0 || (own && (changes & ObjectWatch::kLayer) != 0);
            // A move of the object that the fixture's body follows changes
            // the outline only through the object's scale or lineage.
            const bool moved = own && (changes & ObjectWatch::kMoved) != 0 &&
                               !(fixture.bodyHere && object && StillBuilt(fixture, *object));
            if (reshaped || moved) ScheduleRework(handle);
        }
        ReadTransform(entry);
        return 0;
    });
}

void PhysicsWorld::TakeUpWrites() {
    // Taken after every write: a parent's write moves its children's transforms.
    watches_.TakeChanged([&](WatchTable::Entry& entry, uint8_t changes) -> uint8_t {
        if ((changes & kWrittenBack) == 0) return changes;
        TakeUpWrite(entry);
        return changes & ~kWrittenBack;
    });
}

void PhysicsWorld::TakeUpWrite(const WatchTable::Entry& entry) {
    for (uint64_t handle : entry.bodies) {
        Body& body = *bodies_.Get(handle);
        if (body.colliderOwn) {
            Schedule(handle, body, kFollow);
        } else if (body.body->IsEnabled()) {
            body.syncedPosition = Ground(body.objectNow->GetTransform().Position());
            body.syncedAngle = AngleOf(body);
        }
    }
    ReadTransform(entry);
}

// ---- bodies ----

uint64_t PhysicsWorld::MakeBody(GameObject& object, Rigidbody* rigidbody) {
    Body entry;
    entry.rigidbody = rigidbody;
    entry.object = &object;
    entry.rigidbodyNow = rigidbody;
    entry.objectNow = &object;
    entry.colliderOwn = rigidbody == nullptr;
    const uint64_t handle = bodies_.Add(std::move(entry));
    b2BodyDef def;
    def.type = rigidbody == nullptr ? b2_staticBody : b2_dynamicBody;
    def.fixedRotation = true;
    def.userData.pointer = static_cast<uintptr_t>(handle);
    Body& body = *bodies_.Get(handle);
    body.body = world_->CreateBody(&def);
    body.watch = &watches_.Of(object);
    body.watch->bodies.push_back(handle);
    FollowTransform(body);
    return handle;
}

void PhysicsWorld::DestroyBody(uint64_t handle) {
    Body* body = bodies_.Get(handle);
    if (body == nullptr) return;
    // Box2D takes the fixtures with the body; their colliders rebuild
    // elsewhere, told by the lineage of the object that lost its Rigidbody.
    for (b2Fixture* f = body->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        query_.Dropping(*f);
        if (Fixture* fixture = fixtures_.Get(f->GetUserData().pointer)) {
            fixture->fixture = nullptr;
            fixture->built = {};
        }
    }
    world_->DestroyBody(body->body);
    watches_.Drop(*body->watch, body->watch->bodies, handle);
    bodiesDue_.Erase(static_cast<uint32_t>(handle));
    writers_.Erase(static_cast<uint32_t>(handle));
    kinematic_.Erase(static_cast<uint32_t>(handle));
    bodies_.Remove(handle);
}

void PhysicsWorld::Schedule(uint64_t handle, Body& body, uint8_t due) {
    body.due |= due;
    bodiesDue_.Insert(static_cast<uint32_t>(handle));
}

void PhysicsWorld::ListByKind(uint64_t handle, const Body& body) {
    const b2Body& b = *body.body;
    const bool moving = !body.colliderOwn && b.IsEnabled();
    const auto list = [&](SlotSet& set, bool in) {
        if (in) {
            set.Insert(static_cast<uint32_t>(handle));
        } else {
            set.Erase(static_cast<uint32_t>(handle));
        }
    };
    list(writers_, moving && b.GetType() == b2_dynamicBody);
    list(kinematic_, moving && b.GetType() == b2_kinematicBody);
}

void PhysicsWorld::ApplySettings(uint64_t handle, Body& body, const Rigidbody& rigidbody) {
    b2Body& b = *body.body;
    const b2BodyType type = rigidbody.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    if (b.GetType() != type) {
        b.SetType(type);
        // SetType drops the body's contacts; a transform set makes the step
        // find them again before it collides, so touching pairs do not blink.
        b.SetTransform(b.GetPosition(), b.GetAngle());
    }
    ListByKind(handle, body);
    if (b.GetLinearDamping() != rigidbody.drag_) b.SetLinearDamping(rigidbody.drag_);
    // Fixtures carry no density: the mass is the Rigidbody's alone.
    if (type == b2_dynamicBody && b.GetMass() != rigidbody.mass_) {
        const b2MassData mass{rigidbody.mass_, b2Vec2(0.0f, 0.0f), 0.0f};
        b.SetMassData(&mass);
    }
}

void PhysicsWorld::ApplyMotion(Body& body, Rigidbody& rigidbody) {
    // A kinematic body has no velocity but this one; a dynamic body is
    // pushed with the force gathered since the last step.
    if (rigidbody.kinematic_) {
        body.velocity = glm::vec2(0.0f);
        body.body->SetLinearVelocity(ToB2(body.velocity));
    } else {
        if (rigidbody.velocitySet_) {
            body.velocity = rigidbody.velocity_;
            body.body->SetLinearVelocity(ToB2(body.velocity));
        }
        if (rigidbody.force_ != glm::vec2(0.0f)) {
            body.body->ApplyForceToCenter(ToB2(rigidbody.force_), true);
            pushes_.push_back({body.body, rigidbody.force_});
        }
    }
    rigidbody.velocitySet_ = false;
    rigidbody.force_ = glm::vec2(0.0f);
}

void PhysicsWorld::TakeBackForces() {
    // A body is pushed once a step, from no force: the opposite force leaves
    // it none again, exactly. A body the step put to sleep has none already,
    // and one asleep takes no force.
    for (const Push& push : pushes_) push.body->ApplyForceToCenter(ToB2(-push.force), false);
    pushes_.clear();
}

float PhysicsWorld::AngleOf(Body& body) {
    const glm::quat rotation = body.objectNow->GetTransform().Rotation();
    // Compared bit for bit: a zero that changes sign can change the angle's.
    if (std::memcmp(&rotation, &body.angleOf, sizeof rotation) != 0) {
        body.angleOf = rotation;
        body.angle = BodyAngle(rotation);
    }
    return body.angle;
}

void PhysicsWorld::FollowTransform(Body& body) {
    const Transform& t = body.objectNow->GetTransform();
    const glm::vec2 position = Ground(t.Position());
    const float angle = AngleOf(body);
    if (position == body.syncedPosition && angle == body.syncedAngle) return;
    body.body->SetTransform(ToB2(position), angle);
    Wake(*body.body);
    body.syncedPosition = position;
    body.syncedAngle = angle;
}

void PhysicsWorld::Wake(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    // A static body wakes nobody by itself: those it touched may have been
    // left, and those under its fixtures now may be touched.
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            ForEachFixtureIn(*world_, f->GetAABB(i),
                             [](b2Fixture& other) { other.GetBody()->SetAwake(true); });
        }
    }
}

void PhysicsWorld::SyncBody(uint64_t handle, Body& body, uint8_t due) {
    const bool ended = (due & kEnded) != 0 && (body.colliderOwn ? !body.object : !body.rigidbody);
    if (ended) {
        DestroyBody(handle);
        return;
    }
    if (body.colliderOwn) {
        if ((due & kFollow) != 0) FollowTransform(body);
        return;
    }
    // A disabled body is brought up to date in full when it is enabled again.
    if (!body.body->IsEnabled()) return;
    Rigidbody& rigidbody = *body.rigidbodyNow;
    if ((due & kSettings) != 0) ApplySettings(handle, body, rigidbody);
    if ((due & kFollow) != 0) FollowTransform(body);
    if ((due & (kSettings | kMotion)) != 0) ApplyMotion(body, rigidbody);
}

void PhysicsWorld::SyncBodies() {
    bodiesDue_.TakeEach([&](size_t index) {
        const uint64_t handle = bodies_.HandleAt(index);
        Body& body = *bodies_.Get(handle);
        SyncBody(handle, body, std::exchange(body.due, 0));
    });
}

void PhysicsWorld::WriteBack() {
    writersNow_.clear();
    writers_.ForEach(
        [&](size_t index) { writersNow_.push_back(bodies_.Get(bodies_.HandleAt(index))); });
    writingBack_ = true;
    // Each body and transform lies elsewhere in memory, and the write of one
    // waits for nothing of the next: they are asked for a few bodies ahead.
    for (size_t i = 0; i < writersNow_.size(); ++i) {
        if (i + kWritesAhead < writersNow_.size()) Prefetch(*writersNow_[i + kWritesAhead]);
        WriteBack(*writersNow_[i]);
    }
    writingBack_ = false;
    TakeUpWrites();
}

void PhysicsWorld::Prefetch(const Body& body) {
    __builtin_prefetch(&body.body->GetPosition());
    __builtin_prefetch(&body.body->GetLinearVelocity());
    constexpr size_t kTransformLines =
        (sizeof(Transform) + ObjectArena::kCacheLine - 1) / ObjectArena::kCacheLine;
    ObjectArena::Prefetch(&body.objectNow->GetTransform(), 0, kTransformLines);
}

void PhysicsWorld::WriteBack(Body& body) {
    // Bit for bit: a body that stayed where it wrote itself, on an object
    // that did not move since, would write the same local position again.
    const glm::vec2 p = FromB2(body.body->GetPosition());
    if (!SameBits(p, body.written)) {
        Transform& t = body.objectNow->GetTransform();
        writing_ = body.watch;
        t.SetPosition({p.x, t.Position().y, p.y});
        writing_ = nullptr;
        body.written = p;
        // Read at once, so that a later write of a body above it is told.
        TakeUpWrite(*body.watch);
    }
    const glm::vec2 v = FromB2(body.body->GetLinearVelocity());
    if (!SameBits(v, body.velocity)) {
        body.velocity = v;
        body.rigidbodyNow->velocity_ = v;
    }
}

// ---- fixtures ----

void PhysicsWorld::ScheduleRework(uint64_t handle) {
    fixturesDue_.Insert(static_cast<uint32_t>(handle));
}

void PhysicsWorld::ScheduleBelow(const GameObject& object) {
    for (const Collider* collider : object.GetComponentsInChildren<Collider>()) {
        Fixture* fixture = fixtures_.Get(collider->handle_);
        if (fixture != nullptr && fixture->collider.Is(collider)) {
            ScheduleRework(collider->handle_);
        }
    }
}

bool PhysicsWorld::StillBuilt(const Fixture& fixture, const GameObject& object) {
    return object.LineageVersion() == fixture.rigidbodyAt &&
           object.GetTransform().LossyScale() == fixture.scale;
}

const Rigidbody* PhysicsWorld::AttachedRigidbody(uint64_t handle, Fixture& fixture,
                                                 const Collider& collider) {
    const uint64_t lineage = collider.gameObject().LineageVersion();
    if (fixture.rigidbodyAt != lineage) {
        Rigidbody* rigidbody = collider.AttachedRigidbody();
        fixture.rigidbody = rigidbody;
        fixture.rigidbodyAt = lineage;
        LeanOn(handle, fixture,
               rigidbody != nullptr && &rigidbody->gameObject() != &collider.gameObject()
                   ? rigidbody
                   : nullptr);
    }
    return fixture.rigidbody.Get();
}

void PhysicsWorld::LeanOn(uint64_t handle, Fixture& fixture, const Rigidbody* rigidbody) {
    // The lineage of the object that carries a Rigidbody tells when it goes.
    WatchTable::Entry* entry = rigidbody ? &watches_.Of(rigidbody->gameObject()) : nullptr;
    if (entry == fixture.leansOn) return;
    if (entry != nullptr) entry->fixtures.push_back(handle);
    if (fixture.leansOn != nullptr) {
        watches_.Drop(*fixture.leansOn, fixture.leansOn->fixtures, handle);
    }
    fixture.leansOn = entry;
}

PhysicsWorld::Outline PhysicsWorld::Resolve(uint64_t handle, Fixture& fixture,
                                            const Collider& collider) {
    fixture.scale = collider.transform().LossyScale();
    fixture.bodyHere = false;
    const GameObject* bodyObject = nullptr;
    uint64_t bodyHandle = 0;
    if (const Rigidbody* rigidbody = AttachedRigidbody(handle, fixture, collider)) {
        DropOwnBody(fixture);
        const Body* body = bodies_.Get(rigidbody->handle_);
        // A Rigidbody that has never been enabled has no body yet: wait for it.
        if (body == nullptr || !body->rigidbody.Is(rigidbody)) return {};
        bodyHandle = rigidbody->handle_;
        bodyObject = &rigidbody->gameObject();
    } else {
        if (bodies_.Get(fixture.ownBody) == nullptr) {
            fixture.ownBody = MakeBody(collider.gameObject(), nullptr);
        }
        bodyHandle = fixture.ownBody;
        bodyObject = &collider.gameObject();
    }
    fixture.bodyHere = bodyObject == &collider.gameObject();
    const Placement place = PlaceIn(*bodyObject, collider);
    const ColliderShape shape = collider.Shape(place.scale);
    if (!HasArea(shape)) return {};
    const uint16_t layer = LayerMask(collider.gameObject().Layer());
    return {bodyHandle, shape, place.offset, place.angle, collider.IsTrigger(), layer};
}

void PhysicsWorld::Rebuild(Fixture& fixture, uint64_t handle, const Outline& outline) {
    DropFixture(fixture, handle);
    fixture.built = outline;
    Body* body = bodies_.Get(outline.body);
    if (body == nullptr) return;
    b2FixtureDef def;
    def.isSensor = outline.trigger;
    def.filter.categoryBits = outline.layer;
    def.density = 0.0f;
    def.userData.pointer = static_cast<uintptr_t>(handle);
    const auto make = [&](const b2Shape& shape) {
        def.shape = &shape;
        b2Fixture* made = body->body->CreateFixture(&def);
        query_.Made(*made);
        if (fixture.fixture == nullptr) fixture.fixture = made;
    };
    if (outline.shape.kind == ColliderShape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = ToB2(outline.offset);
        circle.m_radius = outline.shape.extents.x;
        make(circle);
    } else {
        ForEachPiece(outline.shape.extents, outline.offset, outline.angle, make);
    }
    Wake(*body->body);
}

void PhysicsWorld::DropFixture(Fixture& fixture, uint64_t handle) {
    if (fixture.fixture != nullptr) {
        // The pieces of one outline are all on the body of the first.
        b2Body& body = *fixture.fixture->GetBody();
        for (b2Fixture* f = body.GetFixtureList(); f != nullptr;) {
            b2Fixture* next = f->GetNext();
            if (f->GetUserData().pointer == handle) {
                query_.Dropping(*f);
                body.DestroyFixture(f);
            }
            f = next;
        }
    }
    fixture.fixture = nullptr;
    fixture.built = {};
}

void PhysicsWorld::DropOwnBody(Fixture& fixture) {
    if (fixture.ownBody == 0) return;
    DestroyBody(fixture.ownBody);
    fixture.ownBody = 0;
}

void PhysicsWorld::SyncFixtures() {
    fixturesDue_.TakeEach([&](size_t index) {
        const uint64_t handle = fixtures_.HandleAt(index);
        Fixture& fixture = *fixtures_.Get(handle);
        const Collider* collider = fixture.collider.Get();
        if (collider == nullptr) {
            // Freed without OnDisable, which a running world never does: nobody to tell.
            Release(handle);
            return;
        }
        const Outline outline = Resolve(handle, fixture, *collider);
        if (!(outline == fixture.built)) Rebuild(fixture, handle, outline);
        fixture.handled = HandledBy(collider->gameObject());
    });
}

// ---- stepping ----

void PhysicsWorld::OnFixedStep(Engine&, float step) {
    TakeUpChanges();
    SyncFixtures();
    SyncBodies();
    world_->Step(step, kVelocityIterations, kPositionIterations);
    TakeBackForces();
    // Also covers the syncs before the step: nobody asks in between.
    query_.Changed();
    WriteBack();
    kinematicBodies_.clear();
    kinematic_.ForEach([&](size_t index) {
        kinematicBodies_.push_back(bodies_.Get(bodies_.HandleAt(index))->body);
    });
    query_.TouchingTriggers(kinematicBodies_, touching_);
    contacts_.Update(touching_);
}

ComponentRef<Collider> PhysicsWorld::ColliderRef(uint64_t handle) const {
    const Fixture* fixture = fixtures_.Get(handle);
    return fixture ? fixture->collider : ComponentRef<Collider>();
}

uint8_t PhysicsWorld::Handled(uint64_t handle) const {
    const Fixture* fixture = fixtures_.Get(handle);
    return fixture ? fixture->handled : ContactBook::kEveryContact;
}

uint8_t PhysicsWorld::HandledBy(const GameObject& object) {
    uint8_t handled = 0;
    object.ForEachComponent([&](const Component& c) {
        for (const auto contact :
             {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit}) {
            if (c.Handles(contact)) handled |= contact;
        }
    });
    return handled;
}

void PhysicsWorld::ForgetHandlers(const WatchTable::Entry& entry) {
    for (uint64_t handle : entry.fixtures) {
        Fixture& fixture = *fixtures_.Get(handle);
        if (fixture.watch == &entry) fixture.handled = ContactBook::kEveryContact;
    }
}

Collider* PhysicsWorld::ColliderOf(uint64_t handle) const { return ColliderRef(handle).Get(); }

}  // namespace dravel::platform
