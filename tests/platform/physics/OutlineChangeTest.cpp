// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// Every change that feeds a collider's outline reaches the physics world by
// the next step, and the outline it builds then is the one a physics world
// made from scratch builds for the same scene.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace dravel::platform::testing {
namespace {

// Keeps the names of the objects whose triggers touch its object's colliders.
struct TouchLog : Component {
    std::vector<std::string> touching;
    void OnTriggerEnter(Collider& other) override {
        touching.push_back(other.gameObject().Name());
    }
    void OnTriggerExit(Collider& other) override { std::erase(touching, other.gameObject().Name()); }
};

// Removes its object's Rigidbody in a fixed update, ahead of that step's physics.
struct BodyRemover : Component {
    void FixedUpdate() override {
        if (auto* body = gameObject().GetComponent<Rigidbody>()) gameObject().RemoveComponent(*body);
    }
};

// What a step leaves in the physics world, as far as queries and contacts tell.
struct Seen {
    std::string found;  // what each probe finds
    size_t bodies = 0;
    std::vector<std::string> touching;  // the sensor's trigger contacts
    friend bool operator==(const Seen&, const Seen&) = default;
    friend void PrintTo(const Seen& seen, std::ostream* os) {
        *os << seen.found << "bodies " << seen.bodies << ", touching";
        for (const std::string& name : seen.touching) *os << " " << name;
    }
};

// A trigger "Sensor" (radius 0.5) under a "Holder" at the origin, beside a
// static "Wall" and a kinematic "Visitor" that both overlap it. Standing on a
// static body of its own, the sensor touches the Visitor only: a trigger
// contact needs a Rigidbody on one side.
class OutlineChange : public EngineTest {
  public:
    std::optional<PhysicsWorld> physics{std::in_place, engine};
    GameObject& holder = Make("Holder");
    GameObject& sensor = Make("Sensor", &holder);
    CircleCollider& circle = sensor.AddComponent<CircleCollider>(0.5f);
    TouchLog& log = sensor.AddComponent<TouchLog>();
    GameObject& wall = Make("Wall");
    BoxCollider& box = wall.AddComponent<BoxCollider>(glm::vec3(0.4f, 1.0f, 0.4f));
    GameObject& visitor = Make("Visitor");
    GameObject& carrier = Make("Carrier");

    OutlineChange() {
        circle.SetTrigger(true);
        wall.GetTransform().SetPosition({0.0f, 0.0f, 0.3f});
        visitor.GetTransform().SetPosition({0.0f, 0.0f, -0.3f});
        visitor.AddComponent<Rigidbody>().SetKinematic(true);
        visitor.AddComponent<CircleCollider>(0.1f);
        carrier.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
        carrier.AddComponent<Rigidbody>().SetKinematic(true);
    }

    // Sends the sensor back to its pool and takes it out again after `change`.
    template <class Change>
    void Reuse(Change&& change) {
        sensor.SetActive(false);
        engine.RunFrames(1);
        change();
        sensor.SetActive(true);
    }

    Seen Look() const {
        // Points along x and z, each asked for the layers 0 and 5.
        constexpr float kAlong[] = {-3.0f, -1.5f, -0.9f, -0.7f, 0.0f, 0.7f, 0.9f, 1.5f, 3.0f};
        Seen seen;
        for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}) {
            for (const float d : kAlong) {
                for (const int layer : {0, 5}) {
                    seen.found += std::to_string(d) + "@" + std::to_string(layer) + ":";
                    for (Collider* c : physics->OverlapCircle(axis * d, 0.05f,
                                                              PhysicsWorld::LayerMask(layer))) {
                        seen.found += c->gameObject().Name() + " ";
                    }
                    seen.found += "\n";
                }
            }
        }
        seen.bodies = physics->BodyCount();
        seen.touching = log.touching;
        std::sort(seen.touching.begin(), seen.touching.end());
        return seen;
    }

    // What the probes of a physics world made now from the scene find.
    std::string LookAfresh() {
        physics.reset();
        physics.emplace(engine);
        engine.RunFrames(2);
        return Look().found;
    }
};

struct ChangeCase {
    const char* name;
    // Sets the scene up before the first look; may be nullptr.
    void (*prepare)(OutlineChange& scene);
    void (*change)(OutlineChange& scene);
};

class OutlineChangeCase : public OutlineChange, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OutlineChangeCase, ChangesWhatTheNextStepBuildsAsAFreshWorldWould) {
    if (GetParam().prepare != nullptr) GetParam().prepare(*this);
    engine.RunFrames(2);
    const Seen before = Look();

    GetParam().change(*this);
    // One frame: its step takes the change up, before the frame's end
    // destroys what was removed.
    engine.RunFrames(1);
    const Seen after = Look();
    EXPECT_NE(after, before) << "the change reached the physics world";
    EXPECT_EQ(after.found, LookAfresh()) << "and built what a fresh world builds";
}

void AddHolderBody(OutlineChange& s) { s.holder.AddComponent<Rigidbody>().SetKinematic(true); }

INSTANTIATE_TEST_SUITE_P(
    Changes, OutlineChangeCase,
    ::testing::Values(
        ChangeCase{"Radius", nullptr, [](OutlineChange& s) { s.circle.SetRadius(1.2f); }},
        ChangeCase{"Centre", nullptr,
                   [](OutlineChange& s) { s.circle.SetCenter({1.5f, 0.0f, 0.0f}); }},
        ChangeCase{"Trigger", nullptr, [](OutlineChange& s) { s.circle.SetTrigger(false); }},
        ChangeCase{"BoxSize", nullptr,
                   [](OutlineChange& s) { s.box.SetSize({0.4f, 1.0f, 2.0f}); }},
        ChangeCase{"Layer", nullptr, [](OutlineChange& s) { s.sensor.SetLayer(5); }},
        ChangeCase{"OwnScale", nullptr,
                   [](OutlineChange& s) {
                       s.sensor.GetTransform().SetLocalScale(glm::vec3(2.0f));
                   }},
        ChangeCase{"ParentScale", nullptr,
                   [](OutlineChange& s) {
                       s.holder.GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
                   }},
        ChangeCase{"MovedUnderABody", nullptr,
                   [](OutlineChange& s) { s.sensor.SetParent(&s.carrier); }},
        ChangeCase{"HolderMovedUnderABody", nullptr,
                   [](OutlineChange& s) { s.holder.SetParent(&s.carrier); }},
        ChangeCase{"MovedOffABody", AddHolderBody,
                   [](OutlineChange& s) { s.sensor.SetParent(nullptr); }},
        ChangeCase{"BodyAddedAbove", nullptr, AddHolderBody},
        ChangeCase{"BodyAddedOnIt", nullptr,
                   [](OutlineChange& s) {
                       s.sensor.AddComponent<Rigidbody>().SetKinematic(true);
                   }},
        ChangeCase{"BodyAboveRemoved", AddHolderBody,
                   [](OutlineChange& s) {
                       GameObject& holder = s.holder;
                       holder.RemoveComponent(*holder.GetComponent<Rigidbody>());
                   }},
        ChangeCase{"BodyAboveRemovedDuringAStep", AddHolderBody,
                   [](OutlineChange& s) { s.holder.AddComponent<BodyRemover>(); }},
        ChangeCase{"BodyAddedAboveAndDisabled", nullptr,
                   [](OutlineChange& s) {
                       s.holder.AddComponent<Rigidbody>().SetEnabled(false);
                   }},
        ChangeCase{"MovedWithinItsBody", AddHolderBody,
                   [](OutlineChange& s) {
                       s.sensor.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.5f});
                   }},
        ChangeCase{"TurnedWithinItsBody",
                   [](OutlineChange& s) {
                       AddHolderBody(s);
                       s.circle.SetCenter({1.5f, 0.0f, 0.0f});
                   },
                   [](OutlineChange& s) {
                       s.sensor.GetTransform().SetLocalEulerAngles(
                           {0.0f, 90.0f, 0.0f});
                   }},
        ChangeCase{"BodyObjectScaled", AddHolderBody,
                   [](OutlineChange& s) {
                       s.holder.GetTransform().SetLocalScale(glm::vec3(3.0f));
                   }},
        ChangeCase{"Disabled", nullptr, [](OutlineChange& s) { s.circle.SetEnabled(false); }},
        ChangeCase{"PooledAndReusedResized", nullptr,
                   [](OutlineChange& s) { s.Reuse([&] { s.circle.SetRadius(1.2f); }); }},
        ChangeCase{"PooledAndReusedUnderABody", nullptr,
                   [](OutlineChange& s) { s.Reuse([&] { s.sensor.SetParent(&s.carrier); }); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dravel::platform::testing
