// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace dravel::platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Writes every trigger contact of its object as "enter:Other", "stay:Other", "exit:Other".
struct ContactLog : Component {
    // Entries are appended in the order the handlers run, so a test can read the first and last
    // contact from front() and back(), and compare whole histories.
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void Add(const std::string& what, Collider& other) {
        events.push_back(what + ":" + other.gameObject().Name());
    }
    // Counts exact matches of the full text, so "enter:Unit" does not count "enter:Unit2". An
    // event that did not happen gives 0.
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
};

// Measures how many fixed steps really ran. Tests ask the engine for frames or seconds, so they
// read this count where an expectation depends on the number of steps.
struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Pushes its body with the same force in every fixed step.
struct Pusher : Component {
    // Kept unscaled: the body's mass is left to the physics world, which is what the force test
    // checks. The object must carry a Rigidbody whenever a fixed step runs, since the result of
    // GetComponent is used without a null check.
    glm::vec3 force;
    explicit Pusher(glm::vec3 f) : force(f) {}
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForce(force); }
};

// Static means no Rigidbody at all, not a setting on one. Kinematic and Dynamic both get a
// Rigidbody and differ in its kinematic flag.
enum class Kind { Static, Kinematic, Dynamic };

// Common scene for the tests below: a physics world on the fixture's engine, a step counter, and
// short helpers to place objects and read them back. Tests place objects, run the engine so that
// steps take the changes up, then look at contact logs, positions or overlap queries.
class Physics : public EngineTest {
  protected:
    // Declared ahead of the counter, so the world exists before the first object is made. It is
    // also destroyed before the base class part of the fixture, which holds the engine it was
    // built on.
    PhysicsWorld physics{engine};
    StepCounter& counter = Make("Counter").AddComponent<StepCounter>();

    // An object at `at` with a circle collider and a contact log.
    GameObject& Put(std::string name, glm::vec3 at, Kind kind, float radius = 0.5f,
                    bool trigger = false) {
        // The name matters: logs and overlap results identify objects by it, so two objects with
        // one name cannot be told apart in an expectation.
        GameObject& go = Make(std::move(name));
        go.GetTransform().SetPosition(at);
        // A static object is left without a Rigidbody, so Body() must not be called on it unless
        // the test adds one itself.
        if (kind != Kind::Static) {
            go.AddComponent<Rigidbody>().SetKinematic(kind == Kind::Kinematic);
        }
        go.AddComponent<CircleCollider>(radius).SetTrigger(trigger);
        go.AddComponent<ContactLog>();
        return go;
    }
    // Both helpers dereference what GetComponent returns, so the object must have the component:
    // Put() adds a log to each object, but a Rigidbody to kinematic and dynamic ones alone.
    static ContactLog& Log(GameObject& go) { return *go.GetComponent<ContactLog>(); }
    static Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
    static glm::vec3 At(GameObject& go) { return go.GetTransform().Position(); }
    // Keeps the order of the query and any repeats. Tests rely on both: ElementsAre with one name
    // also proves that a collider is reported once, and comparing two results compares their
    // order.
    std::vector<std::string> OverlapNames(glm::vec3 center, float radius,
                                          uint16_t layers = PhysicsWorld::kAllLayers) const {
        std::vector<std::string> names;
        for (Collider* c : physics.OverlapCircle(center, radius, layers)) {
            names.push_back(c->gameObject().Name());
        }
        return names;
    }
};

// Force and mass of one run. The force needs a part in x or z, because the test normalizes its
// ground direction and the distance moved.
struct ForceCase {
    glm::vec3 force;
    float mass;
    // GoogleTest finds this by its name and uses it to print the parameter in test listings and
    // failures, in place of the object's raw bytes.
    friend void PrintTo(const ForceCase& c, std::ostream* os) {
        *os << "force (" << c.force.x << ", " << c.force.y << ", " << c.force.z << ") mass "
            << c.mass;
    }
};

class PhysicsForce : public Physics, public ::testing::WithParamInterface<ForceCase> {};

// Checks velocity against the sum of the single steps, and the path by its direction alone. For
// force (3, 7, 3) and mass 0.5 the acceleration is 6 along x and z, so half a second gives about 3
// on each, while the 7 along y has no effect.
TEST_P(PhysicsForce, MovesTheBodyAlongTheForceByItsMass) {
    // The start height of 1.5 is not zero on purpose of the check below: a world that wrote its
    // own height back would show up as a change in y.
    const ForceCase c = GetParam();
    GameObject& go = Put("Body", {2.0f, 1.5f, -3.0f}, Kind::Dynamic);
    Body(go).SetMass(c.mass);
    go.AddComponent<Pusher>(c.force);
    engine.RunSeconds(0.5);

    // Every step adds force / mass × step to the velocity.
    const glm::vec3 expected =
        c.force / c.mass * engine.GetClock().FixedDeltaTime() * static_cast<float>(counter.steps);
    const glm::vec3 v = Body(go).Velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
    const glm::vec3 moved = At(go) - glm::vec3(2.0f, 1.5f, -3.0f);
    EXPECT_FLOAT_EQ(moved.y, 0.0f) << "height is not the physics world's";
    // The height part of the force is dropped before comparing directions, since the body moves in
    // the x-z plane. A dot product above 0.9999 between unit vectors means the two are less than
    // one degree apart.
    const glm::vec3 ground(c.force.x, 0.0f, c.force.z);
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(ground)), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Forces, PhysicsForce,
                         ::testing::Values(ForceCase{{10.0f, 0.0f, 0.0f}, 1.0f},
                                           ForceCase{{0.0f, 0.0f, -4.0f}, 2.0f},
                                           ForceCase{{3.0f, 7.0f, 3.0f}, 0.5f}));

// Two bodies start with the same velocity, 10 apart in z so that they do not touch, and differ in
// drag alone. The free one must keep its speed, which shows that the loss comes from the drag.
TEST_F(Physics, DragSlowsABodyAsTheStepsGoBy) {
    GameObject& free = Put("Free", {0.0f, 0.0f, 0.0f}, Kind::Dynamic);
    GameObject& dragged = Put("Dragged", {0.0f, 0.0f, 10.0f}, Kind::Dynamic);
    Body(dragged).SetDrag(2.0f);
    Body(free).SetVelocity({5.0f, 0.0f, 0.0f});
    Body(dragged).SetVelocity({5.0f, 0.0f, 0.0f});
    engine.RunSeconds(1.0);

    const float h = engine.GetClock().FixedDeltaTime();
    // Each step multiplies the velocity by 1 / (1 + drag × h), so the factor is raised to the
    // number of steps that ran. If h were 0.02, one step would keep 1 / 1.04 of the speed, and 50
    // steps would bring 5 down to about 0.7.
    const float expected = 5.0f * std::pow(1.0f / (1.0f + 2.0f * h), counter.steps);
    EXPECT_NEAR(Body(free).Velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Body(dragged).Velocity().x, expected, 1e-3f);
    EXPECT_LT(At(dragged).x, At(free).x);
}

// Goes through three phases on one object: force and velocity are ignored while kinematic, a
// position set by code is kept exactly, and after the switch to dynamic the same Pusher, still
// attached, starts to move it.
TEST_F(Physics, KinematicBodyIgnoresForcesAndStaysWhereCodePutsIt) {
    GameObject& go = Put("Kinematic", {0.0f, 0.0f, 0.0f}, Kind::Kinematic);
    go.AddComponent<Pusher>(glm::vec3(50.0f, 0.0f, 0.0f));
    Body(go).SetVelocity({3.0f, 0.0f, 0.0f});
    engine.RunSeconds(0.5);
    // Compared exactly, not within a tolerance: the physics world must not write even a rounded
    // position back to a kinematic object.
    EXPECT_EQ(At(go), glm::vec3(0.0f));
    EXPECT_EQ(Body(go).Velocity(), glm::vec3(0.0f));

    go.GetTransform().SetPosition({4.0f, 0.0f, 4.0f});
    engine.RunSeconds(0.2);
    EXPECT_EQ(At(go), glm::vec3(4.0f, 0.0f, 4.0f));

    Body(go).SetKinematic(false);
    engine.RunSeconds(0.2);
    EXPECT_GT(At(go).x, 4.0f);
}

// A position set from code must replace the simulated one without costing the body its velocity.
// The first 0.2 seconds let the world move the body itself, so that the jump competes with a
// position the world already holds.
TEST_F(Physics, DynamicBodyMovedByCodeGoesOnFromThere) {
    GameObject& go = Put("Body", {0.0f, 0.0f, 0.0f}, Kind::Dynamic);
    Body(go).SetVelocity({1.0f, 0.0f, 0.0f});
    engine.RunSeconds(0.2);
    go.GetTransform().SetPosition({-20.0f, 0.0f, 5.0f});
    engine.Step();
    // The tolerance leaves room for the motion of the step itself, at speed 1. The z value has no
    // velocity and must match what was set.
    EXPECT_NEAR(At(go).x, -20.0f, 0.05f);
    EXPECT_FLOAT_EQ(At(go).z, 5.0f);
    EXPECT_FLOAT_EQ(Body(go).Velocity().x, 1.0f);
}

// Fixes the order of events for both sides of a contact: one enter, a stay for each later step,
// one exit. The radii are 1 and 0.5, so the objects overlap below a distance of 1.5: 0.5 is inside
// and 10 is outside.
TEST_F(Physics, TriggerReportsEnterOnceStayEveryStepAndExitOnce) {
    GameObject& gate = Put("Gate", {0.0f, 0.0f, 0.0f}, Kind::Static, 1.0f, true);
    GameObject& walker = Put("Walker", {10.0f, 0.0f, 0.0f}, Kind::Dynamic);
    engine.RunFrames(3);
    EXPECT_THAT(Log(gate).events, IsEmpty());

    walker.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    // Reset after the walker is moved and before the next step, so that the counter holds exactly
    // the steps in which the two touch. If it reads 20, the test expects one enter and 19 stays.
    counter.steps = 0;
    engine.RunFrames(20);
    const int touchingSteps = counter.steps;
    // The step that finds the two apart reports the exit in place of a stay, so touchingSteps had
    // to be read before these frames ran.
    walker.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    engine.RunFrames(5);

    for (GameObject* side : {&gate, &walker}) {
        const std::string other = side == &gate ? "Walker" : "Gate";
        const ContactLog& log = Log(*side);
        EXPECT_EQ(log.events.front(), "enter:" + other);
        EXPECT_EQ(log.Count("enter:" + other), 1u);
        // The step that begins the contact reports the enter alone.
        EXPECT_EQ(log.Count("stay:" + other), static_cast<size_t>(touchingSteps - 1));
        EXPECT_EQ(log.Count("exit:" + other), 1u);
        EXPECT_EQ(log.events.back(), "exit:" + other);
    }
}

// A contact is told to a component whose handler its class or a class between
// it and Component defines; a class with none of the handlers is left out.
TEST_F(Physics, ContactsReachHandlersThatABaseClassDefines) {
    // Adds no handler of its own, so the handlers can be found through the base class alone.
    // Looking just at the functions that the class itself declares would give 0 here.
    struct Inherits : ContactLog {};
    // ContactsOf is evaluated at compile time and yields one bit for each kind of handler.
    // StepCounter defines none of them, hence the 0 below.
    static_assert(Component::ContactsOf<Inherits>() ==
                  (Component::kTriggerEnter | Component::kTriggerStay | Component::kTriggerExit));
    static_assert(Component::ContactsOf<StepCounter>() == 0);
    GameObject& gate = Put("Gate", {0.0f, 0.0f, 0.0f}, Kind::Static, 1.0f, true);
    const Inherits& inherits = gate.AddComponent<Inherits>();
    GameObject& walker = Put("Walker", {0.5f, 0.0f, 0.0f}, Kind::Dynamic);
    engine.RunFrames(3);
    walker.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    engine.RunFrames(2);

    EXPECT_EQ(Log(gate).events.front(), "enter:Walker");
    EXPECT_EQ(Log(gate).events.back(), "exit:Walker");
    // Both logs sit on the same object, so they must hold the same events in the same order.
    EXPECT_EQ(inherits.events, Log(gate).events);
}

// Here the velocity carries the body through, not a position set by code. From -5 at speed 5 it
// ends near +10 after 3 seconds. The two overlap while |x| is below 1.5, a stretch of 3 that takes
// about 0.6 seconds, which leaves room for well over 10 stays.
TEST_F(Physics, MovingBodyPassesThroughATriggerWithOneEnterAndOneExit) {
    GameObject& gate = Put("Gate", {0.0f, 0.0f, 0.0f}, Kind::Static, 1.0f, true);
    GameObject& walker = Put("Walker", {-5.0f, 0.0f, 0.0f}, Kind::Dynamic);
    Body(walker).SetVelocity({5.0f, 0.0f, 0.0f});
    engine.RunSeconds(3.0);
    EXPECT_GT(At(walker).x, 5.0f) << "a trigger does not stop anything";
    EXPECT_EQ(Log(gate).Count("enter:Walker"), 1u);
    EXPECT_GT(Log(gate).Count("stay:Walker"), 10u);
    EXPECT_EQ(Log(gate).Count("exit:Walker"), 1u);
}

// One way for the visitor to drop out of a running contact without moving away. The function gets
// the visitor and may leave it destroyed, so the test must not use the object after calling it.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject&)> leave;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsLeave : public Physics, public ::testing::WithParamInterface<LeaveCase> {};

// The rock stays behind and must be told of the exit although the other side is inactive,
// destroyed or without an enabled collider. Five frames follow so that a repeated exit, or a stay
// after it, would show.
TEST_P(PhysicsLeave, SurvivorHearsTheExitOnce) {
    GameObject& rock = Put("Rock", {0.0f, 0.0f, 0.0f}, Kind::Kinematic, 1.0f, true);
    GameObject& visitor = Put("Visitor", {0.5f, 0.0f, 0.0f}, Kind::Dynamic);
    engine.RunFrames(3);
    // An ASSERT, since an exit means nothing if the contact did not begin.
    ASSERT_EQ(Log(rock).Count("enter:Visitor"), 1u);

    GetParam().leave(visitor);
    engine.RunFrames(5);
    EXPECT_EQ(Log(rock).Count("exit:Visitor"), 1u);
    EXPECT_EQ(Log(rock).events.back(), "exit:Visitor");
    // The rock's radius of 1 covers this point, so it is the single hit. A second one would be the
    // visitor's collider left behind in the world.
    EXPECT_THAT(physics.OverlapCircle({0.5f, 0.0f, 0.0f}, 0.1f), ::testing::SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsLeave,
    ::testing::Values(LeaveCase{"Deactivated", [](GameObject& go) { go.SetActive(false); }},
                      LeaveCase{"Destroyed", [](GameObject& go) { go.GetWorld().Destroy(go); }},
                      LeaveCase{"ColliderDisabled",
                                [](GameObject& go) {
                                    go.GetComponent<CircleCollider>()->SetEnabled(false);
                                }},
                      LeaveCase{"ParentDeactivated",
                                [](GameObject& go) {
                                    // The visitor's own active flag is left alone here: it is its
                                    // new parent that is switched off, so the physics world has to
                                    // notice a state that comes from higher up.
                                    GameObject& pool = go.GetWorld().CreateObject("Pool");
                                    go.SetParent(&pool);
                                    pool.SetActive(false);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows an object through a pool: it leaves while touching, is moved while inactive, and comes
// back touching again. That makes two enters, with one exit between them.
TEST_F(Physics, PooledBodyComesBackAtRestAndTouchesAgain) {
    GameObject& rock = Put("Rock", {0.0f, 0.0f, 0.0f}, Kind::Static, 1.0f, true);
    GameObject& unit = Put("Unit", {0.5f, 0.0f, 0.0f}, Kind::Dynamic);
    // Slow enough to stay inside the rock during the first frames, yet not zero, so that a
    // velocity kept over the inactive time would be seen at the end.
    Body(unit).SetVelocity({0.01f, 0.0f, 0.0f});
    engine.RunFrames(3);
    unit.SetActive(false);
    unit.GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
    engine.RunFrames(3);
    EXPECT_THAT(OverlapNames({0.5f, 0.0f, 0.0f}, 0.1f), ElementsAre("Rock"))
        << "an inactive body takes no part";

    // Placed before it is activated, so the body starts here and not at 30. The exact comparison
    // of the position below also fails on the smallest drift from an old velocity.
    unit.GetTransform().SetPosition({-0.5f, 0.0f, 0.0f});
    unit.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(Log(rock).Count("enter:Unit"), 2u);
    EXPECT_EQ(Log(rock).Count("exit:Unit"), 1u);
    EXPECT_EQ(Body(unit).Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(At(unit), glm::vec3(-0.5f, 0.0f, 0.0f));
}

// The handler changes the scene while contacts are being delivered. The portal must still get a
// complete enter and exit for each visitor, with no stay, even though both visitors are dropped
// during delivery.
TEST_F(Physics, EnterHandlerThatDeactivatesTheVisitorStillGetsOneExit) {
    // A portal: whatever walks in leaves the field at once.
    struct Portal : Component {
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    GameObject& portal = Put("Portal", {0.0f, 0.0f, 0.0f}, Kind::Static, 1.0f, true);
    portal.AddComponent<Portal>();
    GameObject& first = Put("First", {0.5f, 0.0f, 0.0f}, Kind::Dynamic);
    GameObject& second = Put("Second", {-0.5f, 0.0f, 0.0f}, Kind::Dynamic);
    engine.RunFrames(5);

    // Unordered because the test does not fix which visitor is told first, nor whether the exits
    // follow each enter or come after both.
    EXPECT_THAT(Log(portal).events,
                UnorderedElementsAre("enter:First", "exit:First", "enter:Second", "exit:Second"));
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    // The visitor may be told before or after the portal. If the portal comes first, the visitor
    // is already inactive when its own turn comes, so either zero or one event is accepted.
    EXPECT_LE(Log(first).events.size(), 1u) << "at most the enter, before it left";
}

// The set of handlers on an object can grow while a contact is going on, either from inside a
// handler (the visitor's log) or between frames (the zone's log). Both must be told without a new
// enter.
TEST_F(Physics, HandlersGivenToATouchingObjectAreToldFromThenOn) {
    // At its first stay, the zone gives the visitor a log of its own.
    struct LogGiver : Component {
        void OnTriggerStay(Collider& other) override {
            // Without this check each further stay would add another log.
            if (other.gameObject().GetComponent<ContactLog>() == nullptr) {
                other.gameObject().AddComponent<ContactLog>();
            }
        }
    };
    GameObject& zone = Make("Zone");
    zone.AddComponent<CircleCollider>(1.0f).SetTrigger(true);
    zone.AddComponent<LogGiver>();
    GameObject& visitor = Make("Visitor");
    visitor.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    visitor.AddComponent<Rigidbody>();
    visitor.AddComponent<CircleCollider>(0.5f);
    engine.RunFrames(3);
    ASSERT_NE(visitor.GetComponent<ContactLog>(), nullptr);
    // No step runs between this line and the second reading of the counter, so both values are the
    // same. This one is used for the failure message, the other for the zone's expected count.
    const int given = counter.steps;
    // The zone has no handler of its own at first.
    zone.AddComponent<ContactLog>();
    const int logged = counter.steps;
    engine.RunFrames(3);

    // The first step delivers the enter, the stays start at the second.
    EXPECT_EQ(Log(visitor).Count("stay:Zone"), static_cast<size_t>(counter.steps - 1))
        << "given at the stay of step 2 of " << given;
    // The zone's log came between frames, so it misses the earlier steps and gets one stay for
    // each step since. The visitor's log was added during the stay of step 2 and has to catch that
    // same stay: with 6 steps in all it holds 5.
    EXPECT_EQ(Log(zone).Count("stay:Visitor"), static_cast<size_t>(counter.steps - logged));
    EXPECT_GT(counter.steps, logged);
}

// One combination of body kinds with the expected outcome. The visitor is a solid collider in each
// case; hostIsTrigger decides whether there is a trigger in the pair at all.
struct PairCase {
    const char* name;
    Kind visitor;
    Kind host;
    bool hostIsTrigger;
    bool contact;
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsPair : public Physics, public ::testing::WithParamInterface<PairCase> {};

// Moves the visitor to 0.8, inside the reach of 1 + 0.5, and back out to 5. The last two cases
// each lack one condition: two static objects have no Rigidbody, and two solid ones have no
// trigger, so neither enter nor exit may appear.
TEST_P(PhysicsPair, TriggerContactNeedsATriggerAndARigidbody) {
    const PairCase c = GetParam();
    GameObject& host = Put("Host", {0.0f, 0.0f, 0.0f}, c.host, 1.0f, c.hostIsTrigger);
    GameObject& visitor = Put("Visitor", {5.0f, 0.0f, 0.0f}, c.visitor);
    // Run while apart, so the contact comes from a move between steps and not from the way the
    // scene was first built.
    engine.RunFrames(2);
    visitor.GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
    engine.RunFrames(3);
    EXPECT_EQ(Log(host).Count("enter:Visitor"), c.contact ? 1u : 0u);
    EXPECT_EQ(Log(visitor).Count("enter:Host"), c.contact ? 1u : 0u);
    visitor.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(Log(host).Count("exit:Visitor"), c.contact ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsPair,
    ::testing::Values(
        PairCase{"DynamicInStaticTrigger", Kind::Dynamic, Kind::Static, true, true},
        PairCase{"KinematicInStaticTrigger", Kind::Kinematic, Kind::Static, true, true},
        PairCase{"KinematicInKinematicTrigger", Kind::Kinematic, Kind::Kinematic, true, true},
        PairCase{"StaticInKinematicTrigger", Kind::Static, Kind::Kinematic, true, true},
        PairCase{"StaticInStaticTrigger", Kind::Static, Kind::Static, true, false},
        PairCase{"DynamicOnDynamicSolid", Kind::Dynamic, Kind::Dynamic, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching the body between dynamic and kinematic must not end the contact and begin it anew:
// there is one enter, no exit, and a stay as the latest event.
TEST_F(Physics, KinematicSwitchKeepsTheContactGoing) {
    GameObject& rock = Put("Rock", {0.0f, 0.0f, 0.0f}, Kind::Static, 1.0f, true);
    GameObject& unit = Put("Unit", {0.5f, 0.0f, 0.0f}, Kind::Dynamic);
    engine.RunFrames(2);
    Body(unit).SetKinematic(true);
    engine.RunFrames(2);
    Body(unit).SetKinematic(false);
    engine.RunFrames(2);
    EXPECT_EQ(Log(rock).Count("enter:Unit"), 1u);
    EXPECT_EQ(Log(rock).Count("exit:Unit"), 0u);
    EXPECT_EQ(Log(rock).events.back(), "stay:Unit");
}

// A body at rest falls asleep; a trigger that the game brings onto it and
// takes off it again still reaches it.
struct SleeperCase {
    // The two functions are plain pointers, so they cannot capture anything. They get the gate,
    // and must leave the sleeper untouched, as touching it could wake it and spoil the test.
    const char* name;
    Kind gate;
    void (*bring)(GameObject& gate);
    void (*takeAway)(GameObject& gate);
    friend void PrintTo(const SleeperCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsSleeper : public Physics, public ::testing::WithParamInterface<SleeperCase> {};

// The sleeper is not changed by the test after it is placed. Its contacts must begin and end
// through what happens to the gate alone, and stays must go on while the sleeper rests inside it.
TEST_P(PhysicsSleeper, StandingBodyNoticesATriggerBroughtOntoIt) {
    const SleeperCase c = GetParam();
    GameObject& sleeper = Put("Sleeper", {0.0f, 0.0f, 0.0f}, Kind::Dynamic);
    GameObject& gate = Put("Gate", {5.0f, 0.0f, 0.0f}, c.gate, 1.0f, true);
    // Bodies at rest for half a second sleep.
    engine.RunSeconds(1.0);
    c.bring(gate);
    engine.RunFrames(3);
    ASSERT_EQ(Log(sleeper).Count("enter:Gate"), 1u);
    EXPECT_EQ(Log(gate).Count("enter:Sleeper"), 1u);

    // Long enough for the sleeper to fall asleep again, this time within the gate, so that the
    // removal is also tried on a sleeping body.
    engine.RunSeconds(1.0);
    EXPECT_EQ(Log(sleeper).events.back(), "stay:Gate") << "asleep inside the trigger";
    c.takeAway(gate);
    engine.RunFrames(3);
    EXPECT_EQ(Log(sleeper).Count("exit:Gate"), 1u);
    EXPECT_EQ(Log(sleeper).events.back(), "exit:Gate");
}

void MoveOnto(GameObject& gate) { gate.GetTransform().SetPosition({0.5f, 0.0f, 0.0f}); }
void MoveAway(GameObject& gate) { gate.GetTransform().SetPosition({5.0f, 0.0f, 0.0f}); }
// The gate stays 5 away and changes its size. With radius 5 it reaches 5 + 0.5 = 5.5 and touches;
// back at radius 1 it reaches 1.5 and does not.
void Grow(GameObject& gate) { gate.GetComponent<CircleCollider>()->SetRadius(5.0f); }
void Shrink(GameObject& gate) { gate.GetComponent<CircleCollider>()->SetRadius(1.0f); }

INSTANTIATE_TEST_SUITE_P(
    Gates, PhysicsSleeper,
    ::testing::Values(SleeperCase{"StaticMoved", Kind::Static, MoveOnto, MoveAway},
                      SleeperCase{"KinematicMoved", Kind::Kinematic, MoveOnto, MoveAway},
                      SleeperCase{"DynamicMoved", Kind::Dynamic, MoveOnto, MoveAway},
                      SleeperCase{"StaticGrown", Kind::Static, Grow, Shrink},
                      SleeperCase{"KinematicGrown", Kind::Kinematic, Grow, Shrink}),
    [](const auto& info) { return std::string(info.param.name); });

// The sensor has no Rigidbody, so it must be filed with its parent's body: one body in all, moving
// and turning as a whole. The overlap queries show where the world really holds the sensor, apart
// from what the transforms say.
TEST_F(Physics, ChildColliderJoinsItsParentsBodyAndTurnsWithIt) {
    GameObject& unit = Put("Unit", {0.0f, 0.0f, 0.0f}, Kind::Dynamic);
    GameObject& sensor = Make("Sensor", &unit);
    sensor.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    sensor.AddComponent<CircleCollider>(0.5f).SetTrigger(true);
    sensor.AddComponent<ContactLog>();
    engine.RunFrames(3);

    EXPECT_EQ(sensor.GetComponent<CircleCollider>()->AttachedRigidbody(), &Body(unit));
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_THAT(Log(sensor).events, IsEmpty()) << "one body does not touch itself";

    Body(unit).SetVelocity({0.0f, 0.0f, 4.0f});
    engine.RunSeconds(0.5);
    // A copy of the position, which stays valid for the queries after the turn because the
    // velocity is set to zero before the next step.
    const glm::vec3 unitAt = At(unit);
    EXPECT_GT(unitAt.z, 1.5f);
    EXPECT_THAT(OverlapNames(unitAt + glm::vec3(2.0f, 0.0f, 0.0f), 0.1f), ElementsAre("Sensor"));

    // A heading of 90 degrees takes the local +x to world -z.
    Body(unit).SetVelocity(glm::vec3(0.0f));
    unit.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine.Step();
    EXPECT_THAT(OverlapNames(unitAt + glm::vec3(0.0f, 0.0f, -2.0f), 0.1f), ElementsAre("Sensor"));
    EXPECT_THAT(OverlapNames(unitAt + glm::vec3(2.0f, 0.0f, 0.0f), 0.1f), IsEmpty());
}

// The body count stays at 1 through the change, as the collider's own static body goes when the
// Rigidbody comes. A count of 2 would mean that the old one was left behind.
TEST_F(Physics, ColliderMovesToARigidbodyAddedLaterAndBackWhenItGoes) {
    GameObject& unit = Make("Unit");
    unit.AddComponent<CircleCollider>(0.5f);
    engine.RunFrames(2);
    EXPECT_EQ(physics.BodyCount(), 1u) << "a static body of its own";

    Rigidbody& body = unit.AddComponent<Rigidbody>();
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    engine.RunSeconds(0.5);
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_GT(At(unit).x, 0.5f);
    EXPECT_THAT(OverlapNames(At(unit), 0.1f), ElementsAre("Unit"));

    // The reference `body` must not be used from here on. The collider then has to stand where the
    // object stopped, not where its first static body was.
    unit.RemoveComponent(body);
    engine.RunFrames(2);
    const glm::vec3 stoppedAt = At(unit);
    engine.RunFrames(5);
    EXPECT_EQ(At(unit), stoppedAt);
    EXPECT_THAT(OverlapNames(stoppedAt, 0.1f), ElementsAre("Unit"));
}

// A collider that stood on a static body of its own joins the body that its
// lineage reaches once it is moved under one or one is added above it.
struct LineageCase {
    // Besides naming the failure, this becomes part of the test's name, so it must be unique in
    // the suite and use letters, digits or underscores.
    const char* name;
    // Makes the change; returns the object whose body carries the sensor now.
    GameObject& (*change)(GameObject& carrier, GameObject& holder, GameObject& sensor);
    // Expected count after the change, starting from 2. Moving the sensor under the carrier leaves
    // the carrier's body alone, so 1; a body added to the holder replaces the sensor's own, so it
    // stays 2.
    size_t bodies;
};

class PhysicsLineage : public Physics, public ::testing::WithParamInterface<LineageCase> {};

// The sensor's own static body must give way to the one found among its ancestors. Setting a
// velocity on that body and finding the sensor further along shows that it is really carried,
// beyond what AttachedRigidbody reports. The bodies are dynamic because a kinematic one ignores
// the velocity.
TEST_P(PhysicsLineage, ColliderJoinsTheBodyItsLineageReaches) {
    GameObject& carrier = Make("Carrier");
    carrier.AddComponent<Rigidbody>();
    GameObject& holder = Make("Holder");
    GameObject& sensor = Make("Sensor", &holder);
    sensor.AddComponent<CircleCollider>(0.5f).SetTrigger(true);
    engine.RunFrames(2);
    ASSERT_EQ(physics.BodyCount(), 2u) << "the carrier's and the sensor's own";

    GameObject& body = GetParam().change(carrier, holder, sensor);
    Body(body).SetVelocity({2.0f, 0.0f, 0.0f});
    engine.RunSeconds(0.5);
    EXPECT_EQ(physics.BodyCount(), GetParam().bodies) << "the sensor's own body went";
    EXPECT_EQ(sensor.GetComponent<CircleCollider>()->AttachedRigidbody(), &Body(body));
    EXPECT_GT(At(sensor).x, 0.5f);
    EXPECT_THAT(OverlapNames(At(sensor), 0.1f), ElementsAre("Sensor"));
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsLineage,
                         ::testing::Values(LineageCase{"MovedUnderABody",
                                                       [](GameObject& carrier, GameObject&,
                                                          GameObject& sensor) -> GameObject& {
                                                           // The lambdas name their return type: without it
                                                           // they would return a GameObject by value and not
                                                           // fit the function pointer.
                                                           sensor.SetParent(&carrier);
                                                           return carrier;
                                                       },
                                                       1},
                                           LineageCase{"BodyAddedAbove",
                                                       [](GameObject&, GameObject& holder,
                                                          GameObject&) -> GameObject& {
                                                           holder.AddComponent<Rigidbody>();
                                                           return holder;
                                                       },
                                                       2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bullet has radius 0.5 and is 3 away, so a sensor of radius 1 (reach 1.5) misses it, while
// radius 4 (reach 4.5) and radius 5 touch it. Going from 4 to 5 must keep the contact without an
// exit and a second enter; going back to 1 ends it.
TEST_F(Physics, ResizedTriggerFindsNewContactsWithoutBlinking) {
    GameObject& bot = Put("Bot", {0.0f, 0.0f, 0.0f}, Kind::Dynamic, 1.0f, true);
    Put("Bullet", {3.0f, 0.0f, 0.0f}, Kind::Dynamic);
    CircleCollider& sensor = *bot.GetComponent<CircleCollider>();
    engine.RunFrames(3);
    EXPECT_THAT(Log(bot).events, IsEmpty());

    sensor.SetRadius(4.0f);
    engine.RunFrames(3);
    sensor.SetRadius(5.0f);
    engine.RunFrames(3);
    EXPECT_EQ(Log(bot).Count("enter:Bullet"), 1u);
    EXPECT_EQ(Log(bot).Count("exit:Bullet"), 0u);

    sensor.SetRadius(1.0f);
    engine.RunFrames(2);
    EXPECT_EQ(Log(bot).Count("exit:Bullet"), 1u);
}

// The same turned box is built twice: once turned with its object, and once turned against the
// body it belongs to. Both must lie the same way in the world.
TEST_F(Physics, BoxTurnsWithItsObjectAndWithinItsBody) {
    // A heading of 45 degrees lays a long box's x side along (1, 0, -1).
    GameObject& beam = Make("Beam");
    beam.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    beam.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    beam.AddComponent<BoxCollider>(glm::vec3(4.0f, 1.0f, 0.4f));
    // The unit's own circle is kept at radius 0.1, so that the queries further out along the arm
    // do not find it.
    GameObject& unit = Put("Unit", {10.0f, 0.0f, 0.0f}, Kind::Kinematic, 0.1f);
    GameObject& arm = Make("Arm", &unit);
    arm.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    arm.AddComponent<BoxCollider>(glm::vec3(4.0f, 1.0f, 0.4f));
    engine.RunFrames(2);

    for (const glm::vec3 centre : {At(beam), At(unit)}) {
        const std::string name = centre.x < 0.0f ? "Beam" : "Arm";
        // The point lies about 1.84 from the centre, inside the half length of 2. Its mirror image
        // below is just as far away but across the box, whose half width is 0.2, so a box that was
        // not turned, or turned the wrong way, fails.
        EXPECT_THAT(OverlapNames(centre + glm::vec3(1.3f, 0.0f, -1.3f), 0.1f), ElementsAre(name));
        EXPECT_THAT(OverlapNames(centre + glm::vec3(1.3f, 0.0f, 1.3f), 0.1f), IsEmpty());
    }
}

// A box 100 long, turned 30 degrees within the kinematic body of its parent:
// it is filed in pieces, and still acts as one collider from end to end,
// seams included.
class PhysicsLongBox : public Physics {
  protected:
    static constexpr float kHalfLength = 50.0f;
    // World directions of the box's local z and x after the turn: along is about (0.5, 0, 0.87)
    // and across about (0.87, 0, -0.5). They must follow the angle set in Wall(), or the places
    // tested no longer lie on the box.
    const glm::vec3 along{std::sin(glm::radians(30.0f)), 0.0f, std::cos(glm::radians(30.0f))};
    const glm::vec3 across{along.z, 0.0f, -along.x};

    // The turn is on the child and not on the holder, so the box is turned within the body. The
    // holder stays at the origin, which lets the tests use along and across as positions directly.
    GameObject& Wall(bool trigger) {
        GameObject& holder = Make("Holder");
        holder.AddComponent<Rigidbody>().SetKinematic(true);
        GameObject& wall = Make("Wall", &holder);
        wall.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        wall.AddComponent<BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f * kHalfLength))
            .SetTrigger(trigger);
        return wall;
    }
    // Places along the length: the ends, seams between pieces and between them.
    static std::vector<float> Places() {
        // Rebuilt in the same order on each call, so an index into one result also fits another.
        // Neighbours are at least 10 apart, which keeps the thrown balls from touching each other.
        return {-49.5f, -30.0f, -10.0f, 0.0f, 10.0f, 30.0f, 49.5f};
    }
};

TEST_F(PhysicsLongBox, IsFoundOnceAnywhereAlongItAndNowhereElse) {
    Wall(true);
    engine.RunFrames(2);
    for (const float place : Places()) {
        // One exact match also rules out a hit for each piece where two pieces meet.
        EXPECT_THAT(OverlapNames(along * place, 0.1f), ElementsAre("Wall")) << place;
        // At 1.2 from the middle line with a query radius of 0.1, the circle comes within 1.1,
        // just clear of the face at 1.
        EXPECT_THAT(OverlapNames(along * place + across * 1.2f, 0.1f), IsEmpty()) << place;
    }
    EXPECT_THAT(OverlapNames(along * (kHalfLength + 0.2f), 0.1f), IsEmpty());
}

// The wall is a trigger, so the walker passes along its inside: from -45 at speed 30 for 3
// seconds, to about +45, within the ends at ±50. A change from piece to piece must not show as an
// exit or as another enter.
TEST_F(PhysicsLongBox, BodyWalkingAlongItStaysInOneContact) {
    Wall(true);
    GameObject& walker = Put("Walker", along * -45.0f, Kind::Dynamic, 0.3f);
    Body(walker).SetVelocity(along * 30.0f);
    engine.RunSeconds(3.0);
    EXPECT_GT(glm::dot(At(walker), along), 40.0f);
    EXPECT_EQ(Log(walker).Count("enter:Wall"), 1u);
    EXPECT_EQ(Log(walker).Count("exit:Wall"), 0u);
    EXPECT_GT(Log(walker).Count("stay:Wall"), 100u);
}

// The balls start 4 from the middle line and would be far beyond the other side after 2 seconds at
// speed 6. Checking the place along the wall as well shows that no seam pushes a ball sideways.
TEST_F(PhysicsLongBox, StopsABodyThrownAtItAnywhere) {
    Wall(false);
    std::vector<GameObject*> thrown;
    for (const float place : Places()) {
        GameObject& ball = Put("Ball", along * place + across * 4.0f, Kind::Dynamic, 0.5f);
        Body(ball).SetVelocity(across * -6.0f);
        thrown.push_back(&ball);
    }
    engine.RunSeconds(2.0);
    for (size_t i = 0; i < thrown.size(); ++i) {
        // The face is 1 from the middle, the ball's radius 0.5 beyond.
        EXPECT_NEAR(glm::dot(At(*thrown[i]), across), 1.5f, 0.05f) << Places()[i];
        EXPECT_NEAR(glm::dot(At(*thrown[i]), along), Places()[i], 0.05f) << Places()[i];
    }
}

TEST_F(Physics, OverlapCircleFindsWhatTouchesTheCircleAndNothingElse) {
    Put("Near", {1.4f, 0.0f, 0.0f}, Kind::Static);  // gap edge at 0.9
    Put("Far", {0.0f, 0.0f, -1.6f}, Kind::Static);  // edge at 1.1
    Put("Trigger", {-1.2f, 0.0f, 0.0f}, Kind::Dynamic, 0.5f, true);
    // Its circle would reach the query, but the object is inactive from the start and must not be
    // found.
    Put("Asleep", {0.0f, 0.0f, 0.5f}, Kind::Dynamic).SetActive(false);
    GameObject& edge = Make("BoxEdge");
    edge.GetTransform().SetPosition({0.0f, 0.0f, 1.4f});  // face at z = 0.9
    edge.AddComponent<BoxCollider>(glm::vec3(1.0f));
    GameObject& corner = Make("BoxCorner");
    corner.GetTransform().SetPosition({-1.3f, 0.0f, -1.3f});  // corner 1.13 away
    corner.AddComponent<BoxCollider>(glm::vec3(1.0f));
    GameObject& scaled = Make("Scaled");
    scaled.GetTransform().SetPosition({2.8f, 0.0f, 2.8f});
    scaled.GetTransform().SetLocalScale({5.0f, 1.0f, 5.0f});  // radius 2.5: edge 1.46 away
    scaled.AddComponent<CircleCollider>(0.5f);
    engine.RunFrames(2);

    // Asked at height 7 although the objects are at height 0: the query looks at x and z alone.
    EXPECT_THAT(OverlapNames({0.0f, 7.0f, 0.0f}, 1.0f),
                UnorderedElementsAre("Near", "Trigger", "BoxEdge"));
    EXPECT_THAT(OverlapNames({2.8f, 0.0f, 2.8f}, 0.1f), ElementsAre("Scaled"));
    // A negative radius finds nothing. The same call with +1 would find three objects, so the sign
    // must not get lost, for example by squaring the radius.
    EXPECT_THAT(OverlapNames({0.0f, 0.0f, 0.0f}, -1.0f), IsEmpty());
}

// The three objects all lie within the circle, so the mask alone decides the answer. The mask has
// 16 bits: the object on layer 20 is found with the mask of layer 15.
TEST_F(Physics, OverlapCircleAsksOnlyForTheLayersOfItsMask) {
    GameObject& shot = Put("Shot", {0.5f, 0.0f, 0.0f}, Kind::Dynamic, 0.5f, true);
    shot.SetLayer(8);
    GameObject& rock = Put("Rock", {-0.5f, 0.0f, 0.0f}, Kind::Static);
    Put("High", {0.0f, 0.0f, 0.5f}, Kind::Static).SetLayer(20);
    engine.RunFrames(2);
    const glm::vec3 here(0.0f);
    EXPECT_THAT(OverlapNames(here, 1.0f, PhysicsWorld::LayerMask(8)), ElementsAre("Shot"));
    EXPECT_THAT(OverlapNames(here, 1.0f, PhysicsWorld::LayerMask(0)), ElementsAre("Rock"));
    EXPECT_THAT(OverlapNames(here, 1.0f, PhysicsWorld::LayerMask(15)), ElementsAre("High"));
    EXPECT_THAT(OverlapNames(here, 1.0f), UnorderedElementsAre("Shot", "Rock", "High"));

    // A layer set later counts from the next step, and the contact goes on.
    const size_t stays = Log(rock).Count("stay:Shot");
    shot.SetLayer(0);
    engine.RunFrames(2);
    EXPECT_THAT(OverlapNames(here, 1.0f, PhysicsWorld::LayerMask(8)), IsEmpty());
    EXPECT_THAT(OverlapNames(here, 1.0f, PhysicsWorld::LayerMask(0)),
                UnorderedElementsAre("Shot", "Rock"));
    EXPECT_EQ(Log(rock).Count("enter:Shot"), 1u);
    EXPECT_EQ(Log(rock).Count("exit:Shot"), 0u);
    EXPECT_GT(Log(rock).Count("stay:Shot"), stays);
}

// Compares the layer query with the unfiltered one after each change to the shot's body or
// collider, so that the two cannot drift apart. The expected flag in each stage also catches both
// being wrong in the same way.
TEST_F(Physics, LayerQueryFindsWhatTheSimulationHoldsAsItsBodiesComeAndGo) {
    GameObject& shot = Put("Shot", {0.5f, 0.0f, 0.0f}, Kind::Dynamic, 0.5f, true);
    shot.SetLayer(8);
    Put("Rock", {-0.5f, 0.0f, 0.0f}, Kind::Static);
    const glm::vec3 here(0.0f);
    const auto layerQuery = [&] { return OverlapNames(here, 1.0f, PhysicsWorld::LayerMask(8)); };
    struct Stage {
        const char* name;
        std::function<void()> change;
        bool found;
    };
    // The stages build on each other and must keep their order. After "body removed" the shot has
    // no Rigidbody, so later stages must not call Body(shot).
    const std::vector<Stage> stages{
        {"made", [] {}, true},
        {"body disabled", [&] { Body(shot).SetEnabled(false); }, false},
        {"body enabled", [&] { Body(shot).SetEnabled(true); }, true},
        // The collider goes over to a static body of its own.
        {"body removed", [&] { shot.GetWorld().Destroy(Body(shot)); }, true},
        {"collider disabled", [&] { shot.GetComponent<CircleCollider>()->SetEnabled(false); },
         false},
        {"collider enabled", [&] { shot.GetComponent<CircleCollider>()->SetEnabled(true); }, true},
    };
    for (const Stage& stage : stages) {
        stage.change();
        engine.RunFrames(2);
        std::vector<std::string> whole = OverlapNames(here, 1.0f);
        // The rock is on another layer, so it is taken out of the whole answer before the
        // comparison.
        std::erase(whole, "Rock");
        EXPECT_EQ(layerQuery(), whole) << stage.name;
        EXPECT_EQ(layerQuery().size(), stage.found ? 1u : 0u) << stage.name;
    }
}

// Shots far apart spread the layer index's grid beyond the buckets it keeps,
// so that cells far apart share one: a layer query still finds what the
// whole query finds.
TEST_F(Physics, LayerQueryAgreesWithTheWholeQueryOverAWideSparseStage) {
    // Three places lie close together and three very far out. The radius 6 query around (3, 0)
    // reaches the shots at 0 and 8 too, so it has several answers to get right.
    const std::vector<glm::vec3> places{{-1e5f, 0.0f, -1e5f}, {0.0f, 0.0f, 0.0f},
                                        {3.0f, 0.0f, 0.0f},   {8.0f, 0.0f, 1.0f},
                                        {1e5f, 0.0f, 3e4f},   {-7e4f, 0.0f, 9e4f}};
    for (size_t i = 0; i < places.size(); ++i) {
        Put("Shot" + std::to_string(i), places[i], Kind::Dynamic, 0.5f, true).SetLayer(8);
        Put("Rock" + std::to_string(i), places[i] + glm::vec3(0.0f, 0.0f, 0.8f), Kind::Static);
    }
    engine.RunFrames(2);
    for (const glm::vec3& place : places) {
        for (const float radius : {1.0f, 6.0f}) {
            std::vector<std::string> whole = OverlapNames(place, radius);
            std::erase_if(whole, [](const std::string& name) { return name.starts_with("Rock"); });
            // Each place has its own shot, so an empty answer would mean that the comparison below
            // proves nothing.
            EXPECT_FALSE(whole.empty());
            EXPECT_EQ(OverlapNames(place, radius, PhysicsWorld::LayerMask(8)), whole)
                << place.x << ", " << place.z << " within " << radius;
        }
    }
}

// Circles just inside and just out of a query's reach: the quick answer for
// two circles and the general test agree at the border, in either query.
TEST_F(Physics, OverlapCircleTellsCirclesApartAtTheBorderOfItsReach) {
    // The gaps come as close as 1e-5 on the inside and 1e-4 on the outside. A gap of exactly 0 is
    // left out, as rounding could decide it either way.
    struct Case {
        float gap;  // between the circles' outlines; below 0 they overlap
        bool found;
    };
    const std::vector<Case> cases{{-0.1f, true},  {-1e-3f, true}, {-1e-5f, true},
                                  {1e-4f, false}, {1e-3f, false}, {0.1f, false}};
    // A query of radius 1 reaches a circle of radius 0.5 whose centre is 1.5 away.
    const auto row = [](size_t i) { return glm::vec3(0.0f, 0.0f, 10.0f * static_cast<float>(i)); };
    for (size_t i = 0; i < cases.size(); ++i) {
        // For a gap of -0.1 the centre is 1.4 away and is found; for 1e-4 it is 1.5001 away and is
        // not. Rows are 10 apart, so a query reaches no shot but its own.
        const glm::vec3 at = row(i) + glm::vec3(1.5f + cases[i].gap, 0.0f, 0.0f);
        Put("Shot" + std::to_string(i), at, Kind::Static, 0.5f, true).SetLayer(8);
    }
    engine.RunFrames(2);
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::vector<std::string> expected =
            cases[i].found ? std::vector<std::string>{"Shot" + std::to_string(i)}
                           : std::vector<std::string>{};
        EXPECT_EQ(OverlapNames(row(i), 1.0f), expected) << "gap " << cases[i].gap;
        EXPECT_EQ(OverlapNames(row(i), 1.0f, PhysicsWorld::LayerMask(8)), expected)
            << "gap " << cases[i].gap << ", layer query";
    }
}

// Order is part of the promise here: vectors are compared element by element, and erasing the
// rocks keeps the rest in place. Comparing right after shots are switched on or off, with no step
// between, also covers changes the simulation has not stepped over yet.
TEST_F(Physics, LayerQueryAnswersAsTheWholeQueryInTheSameOrder) {
    // Moving shots among rocks; between steps some shots leave and come back.
    std::vector<GameObject*> shots;
    for (int i = 0; i < 40; ++i) {
        // The division i / 8 is in whole numbers on purpose of the layout: eight shots to a row,
        // five rows. Shot 10 lands at x = 1.4, z = 1. The rocks swap x and z, which mixes them in
        // among the shots.
        const glm::vec3 at(static_cast<float>(i % 8) * 0.7f, 0.0f, static_cast<float>(i / 8));
        GameObject& shot = Put("Shot" + std::to_string(i), at, Kind::Dynamic, 0.25f, true);
        shot.SetLayer(8);
        const float turn = static_cast<float>(i);
        // Speed 1 in a different direction for each shot, so that neighbours change from step to
        // step.
        Body(shot).SetVelocity({std::cos(turn), 0.0f, std::sin(turn)});
        shots.push_back(&shot);
        Put("Rock" + std::to_string(i), {at.z, 0.0f, at.x}, Kind::Static, 0.4f);
    }
    size_t severalFound = 0;
    const auto expectSameAnswers = [&](const std::string& when) {
        for (int q = 0; q < 12; ++q) {
            const glm::vec3 center(static_cast<float>(q % 4) * 1.5f, 0.0f,
                                   static_cast<float>(q / 4) * 1.8f);
            std::vector<std::string> whole = OverlapNames(center, 2.0f);
            std::erase_if(whole, [](const std::string& name) { return !name.starts_with("Shot"); });
            EXPECT_EQ(OverlapNames(center, 2.0f, PhysicsWorld::LayerMask(8)), whole)
                << when << ", circle " << q;
            // Adds 1 when the answer holds two or more shots, the cases in which the order can
            // differ at all.
            severalFound += whole.size() > 1;
        }
    };
    for (size_t frame = 0; frame < 20; ++frame) {
        engine.RunFrames(1);
        expectSameAnswers("after step " + std::to_string(frame));
        shots[frame]->SetActive(false);
        // From frame 10 on this brings back the shot switched off ten frames before: frame 10
        // gives 40 % 40 = 0, the shot of frame 0. In the first ten frames it names shots 30 to 39,
        // which are still active.
        shots[(frame + 30) % shots.size()]->SetActive(true);
        expectSameAnswers("after changes " + std::to_string(frame));
    }
    // Guards the test itself: of the 20 × 2 × 12 = 480 answers, more than 100 must hold several
    // shots, or the order would hardly have been tested.
    EXPECT_GT(severalFound, 100u);
}

}  // namespace
}  // namespace dravel::platform::testing
