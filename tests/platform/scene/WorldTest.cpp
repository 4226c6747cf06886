// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/ObjectPool.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::platform::testing {
namespace {

// Drives the world one engine step at a time and checks lifecycle calls, update order, deferred
// destruction, handles, lookups, transforms, pooling and scene changes. Small components append
// strings to the shared log or count their calls, so a test sets up objects, changes something,
// steps, and compares what ran and in which order. A destroyed object stays reachable until the
// step that follows or surrounds the call ends, so the tests step once more before they check that
// it is gone. References to destroyed objects must not be used after that step, which is why some
// tests hold ids or handles instead.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void FixedUpdate() override { log->push_back(tag + ":FixedUpdate"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void LateUpdate() override { log->push_back(tag + ":LateUpdate"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

using World_ = EngineTest;

// The first step takes the component from Awake to LateUpdate. Switching the object off before
// destroying it accounts for the single OnDisable, and the second step adds OnDestroy but no
// further update calls.
TEST_F(World_, LifecycleRunsInEngineOrder) {
    GameObject& go = Make("A");
    go.AddComponent<Recorder>(&log, "a");
    engine.Step();
    go.SetActive(false);
    world().Destroy(go);
    engine.Step();
    const std::vector<std::string> expected{"a:Awake",       "a:OnEnable", "a:Start",
                                            "a:FixedUpdate", "a:Update",   "a:LateUpdate",
                                            "a:OnDisable",   "a:OnDestroy"};
    EXPECT_EQ(log, expected);
}

// The update lists hold a component by the calls its class or any class
// between it and Component defines; a late Start still runs before its first
// frame, and interleaves with the others in the order they were added.
TEST_F(World_, PerFrameCallsComeFromTheClassOrItsBases) {
    // Defines Start alone, so it belongs to one list and must get no per-frame calls.
    struct Starter : Component {
        std::vector<std::string>* log = nullptr;
        void Start() override { log->push_back("starter:Start"); }
    };
    // Adds no calls of its own: everything logged under "b" is found through its base, Recorder.
    struct Inherits : Recorder {
        using Recorder::Recorder;
    };
    // PhasesOf is worked out at compile time, so a wrong answer stops the build here instead of
    // failing a run. Component's own versions of the calls do not count, hence 0 for it.
    static_assert(Component::PhasesOf<Starter>() == Component::kStart);
    static_assert(Component::PhasesOf<Component>() == 0);
    GameObject& go = Make("A");
    go.AddComponent<Inherits>(&log, "b");
    // Setting the log after AddComponent returns is early enough, because Start waits for a step.
    go.AddComponent<Starter>().log = &log;
    engine.Step();
    engine.Step();
    // In the first step b starts and gets its FixedUpdate before the later component starts, yet
    // that Start still comes ahead of the Update walk. The second step brings only b's three
    // per-frame calls.
    const std::vector<std::string> expected{
        "b:Awake",  "b:OnEnable",   "b:Start",       "b:FixedUpdate", "starter:Start",
        "b:Update", "b:LateUpdate", "b:FixedUpdate", "b:Update",      "b:LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(World_, AwakeWaitsForActivationAndForTheWholeTemplate) {
    struct SeesChild : Component {
        bool sawChild = false;
        // Looks for an object the template creates after adding this component. An Awake run
        // straight from AddComponent would find nothing and leave the flag false.
        void Awake() override { sawChild = gameObject().Find("Child") != nullptr; }
    };
    engine.GetTemplates().Register("UI/Thing", [&](GameObject& root) {
        root.AddComponent<SeesChild>();
        GameObject& child = root.GetWorld().CreateObject("Child", &root);
        child.AddComponent<Recorder>(&log, "child");
        // Switched off inside the template, so the child's Awake must be held back even once the
        // rest of the instance has woken.
        child.SetActive(false);
    });
    GameObject* thing = engine.Instantiate("UI/Thing");
    ASSERT_NE(thing, nullptr);
    // An instance is named after the last part of the template's path: "UI/Thing" gives
    // "Thing(Clone)".
    EXPECT_EQ(thing->Name(), "Thing(Clone)");
    EXPECT_TRUE(thing->GetComponent<SeesChild>()->sawChild);
    EXPECT_TRUE(log.empty());
    // Activation alone delivers the held-back Awake and then OnEnable; no step runs between this
    // call and the check.
    thing->Find("Child")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
}

TEST_F(World_, DestroyWaitsForEndOfFrameAndHandlesReadEmptyAfter) {
    struct Killer : Component {
        ObjectRef victim;
        bool victimSeenAfterDestroy = false;
        void Update() override {
            // The handle reads null once the victim is gone, so later frames skip the body and do
            // not destroy it twice.
            if (GameObject* v = victim.Get()) {
                v->GetWorld().Destroy(*v);
                // Asked right after Destroy, in the same Update: the object must still be
                // reachable until the frame ends.
                victimSeenAfterDestroy = victim.Get() != nullptr;
            }
        }
    };
    GameObject& victim = Make("Victim");
    // Never destroyed directly; it has to go with its parent.
    Make("Child", &victim);
    auto& killer = Make("Killer").AddComponent<Killer>();
    killer.victim = &victim;
    ComponentRef<Killer> killerRef = &killer;
    // Copied while the victim is alive, since the reference may not be read after the step.
    const ObjectId victimId = victim.Id();
    engine.Step();
    EXPECT_TRUE(killer.victimSeenAfterDestroy);
    EXPECT_EQ(world().Find(victimId), nullptr);
    EXPECT_EQ(world().FindByName("Child"), nullptr);
    EXPECT_FALSE(killer.victim);
    // A new object reusing the slot is not the old handle's object.
    GameObject& reuse = Make("Reuse");
    // The slot index matches but the old id still finds nothing, so an id must hold more than its
    // index to tell successive objects in a slot apart.
    EXPECT_EQ(reuse.Id().index, victimId.index);
    EXPECT_EQ(world().Find(victimId), nullptr);
    EXPECT_TRUE(killerRef);
    // The killer goes the same way, which shows that a component handle also empties once its
    // object is destroyed.
    world().Destroy(killerRef->gameObject());
    engine.Step();
    EXPECT_FALSE(killerRef);
}

TEST_F(World_, UpdatesKeepTheirOrderWhileComponentsDieAndTheListsCloseTheirHoles) {
    struct Counted : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void Update() override { log->push_back(name); }
    };
    // Handles rather than pointers, because several of these components die while the list is
    // still in use.
    std::vector<ComponentRef<Counted>> all;
    for (int i = 0; i < 16; ++i) {
        auto& c = Make("C").AddComponent<Counted>();
        c.log = &log;
        c.name = std::to_string(i);
        all.push_back(&c);
    }
    // Runs one frame and returns only what that frame logged, as a copy, so the next call's clear
    // does not touch it.
    const auto updated = [&] {
        log.clear();
        engine.Step();
        return log;
    };
    // One frame with all sixteen in the lists, so the deaths below leave holes in lists already in
    // use.
    updated();
    // Enough deaths for the lists to be swept, then one more after the sweep:
    // each takes out exactly its own place.
    for (int i : {0, 3, 4, 9}) world().Destroy(all[static_cast<size_t>(i)]->gameObject());
    EXPECT_EQ(updated(), (std::vector<std::string>{"1", "2", "5", "6", "7", "8", "10", "11", "12",
                                                   "13", "14", "15"}));
    // Takes the component off while its object stays, unlike the destruction on the next line. A
    // removed component still runs to the end of the frame, so the first frame afterwards is not
    // compared and the second one is.
    all[1]->gameObject().RemoveComponent(*all[1].Get());
    world().Destroy(all[12]->gameObject());
    updated();
    EXPECT_EQ(updated(),
              (std::vector<std::string>{"2", "5", "6", "7", "8", "10", "11", "13", "14", "15"}));
}

// A walk calls a component when it is live as the walk reaches it, whatever
// changed since the frame before or earlier in the same walk; one that comes
// back keeps its place in the order.
TEST_F(World_, UpdatesCallTheComponentsLiveWhenTheWalkReachesThem) {
    struct Actor : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        std::function<void()> act;  // once, in this component's next Update
        void Update() override {
            log->push_back(name);
            // The exchange empties act before the call, so the action runs once and the following
            // frames are plain again.
            if (act) std::exchange(act, nullptr)();
        }
    };
    // The objects of one case. Actions stored in an Actor capture the Stage by reference, so it
    // has to live until they have run.
    struct Stage {
        GameObject& parent;
        GameObject& self;
        GameObject& shelf;  // inactive
        Actor& before;
        Actor& target;
        Actor& after;
    };
    // One row: make is applied between frames and next is the log of the frame after it; then
    // restore is applied and then is the log of the frame after that.
    struct Case {
        const char* change;
        std::function<void(Stage&)> make;
        std::vector<std::string> next;
        std::function<void(Stage&)> restore;
        std::vector<std::string> then;
    };
    const std::vector<std::string> all{"before", "target", "after"};
    const std::vector<std::string> others{"before", "after"};
    const auto none = [](Stage&) {};
    // The walk goes before, target, after. An action given to before therefore changes the target
    // ahead of the walk, and one given to after changes it when its place has already been passed.
    const std::vector<Case> cases{
        {"deactivated", [](Stage& s) { s.self.SetActive(false); }, others,
         [](Stage& s) { s.self.SetActive(true); }, all},
        {"ancestor deactivated", [](Stage& s) { s.parent.SetActive(false); }, others,
         [](Stage& s) { s.parent.SetActive(true); }, all},
        {"ancestor back while itself inactive",
         [](Stage& s) {
             // The target's own object stays off while its parent goes off and on again. The
             // parent's return must not bring it back; only the restore step does.
             s.self.SetActive(false);
             s.parent.SetActive(false);
             s.parent.SetActive(true);
         },
         others, [](Stage& s) { s.self.SetActive(true); }, all},
        {"moved under an inactive object", [](Stage& s) { s.self.SetParent(&s.shelf); }, others,
         [](Stage& s) { s.self.SetParent(&s.parent); }, all},
        {"disabled", [](Stage& s) { s.target.SetEnabled(false); }, others,
         [](Stage& s) { s.target.SetEnabled(true); }, all},
        {"enabled during the walk ahead of it",
         [](Stage& s) {
             // Off when the frame begins, but switched on by before's Update, so the walk finds it
             // live and calls it in this same frame, in its usual place.
             s.target.SetEnabled(false);
             s.before.act = [&s] { s.target.SetEnabled(true); };
         },
         all, none, all},
        {"enabled during the walk behind it",
         [](Stage& s) {
             // The same switch made by the last actor comes too late for this frame; the target is
             // called from the next one on.
             s.target.SetEnabled(false);
             s.after.act = [&s] { s.target.SetEnabled(true); };
         },
         others, none, all},
        {"disabled during the walk ahead of it",
         [](Stage& s) { s.before.act = [&s] { s.target.SetEnabled(false); }; }, others,
         [](Stage& s) { s.target.SetEnabled(true); }, all},
        {"ancestor deactivated during the walk ahead of it",
         [](Stage& s) { s.before.act = [&s] { s.parent.SetActive(false); }; }, others,
         [](Stage& s) { s.parent.SetActive(true); }, all},
        {"destroyed during the walk ahead of it",
         [](Stage& s) { s.before.act = [&s] { s.self.GetWorld().Destroy(s.self); }; }, others,
         none, others},
        // A removed component runs to the end of the frame.
        {"removed during the walk ahead of it",
         [](Stage& s) { s.before.act = [&s] { s.self.RemoveComponent(s.target); }; }, all, none,
         others},
    };
    const auto frame = [&] {
        log.clear();
        engine.Step();
        return log;
    };
    for (const Case& c : cases) {
        // Adds one actor and fills it in. The order of these calls sets the order of the walk.
        const auto actor = [&](GameObject& go, const char* name) -> Actor& {
            Actor& a = go.AddComponent<Actor>();
            a.log = &log;
            a.name = name;
            return a;
        };
        GameObject& first = Make("First");
        GameObject& parent = Make("Parent");
        GameObject& self = Make("Self", &parent);
        GameObject& last = Make("Last");
        GameObject& shelf = Make("Shelf");
        shelf.SetActive(false);
        // Braced initialisers are evaluated left to right, so the actors are added as before,
        // target, after. The expected logs depend on that.
        Stage stage{parent, self, shelf, actor(first, "before"), actor(self, "target"),
                    actor(last, "after")};
        // Puts all three actors through an ordinary frame, so the change acts on components
        // already being walked.
        frame();
        c.make(stage);
        EXPECT_EQ(frame(), c.next) << c.change;
        c.restore(stage);
        EXPECT_EQ(frame(), c.then) << c.change << ", then";
        // Self is not listed because it goes with its parent; the case that moves it under the
        // shelf has moved it back by now.
        for (GameObject* root : {&first, &parent, &last, &shelf}) world().Destroy(*root);
        // Lets the destruction finish, so that no actor of this case logs into the next one.
        frame();
    }
}

// A dozing component is left out of the walks until the object it awaits
// moves, by a change of its own or of one above it, or until it is roused.
TEST_F(World_, ADozingComponentWaitsForAMoveOfWhatItAwaits) {
    // Counts its updates and goes back to dozing in each one, so the count grows by one for every
    // time it is woken.
    struct Dozer : Component {
        GameObject* awaited = nullptr;
        int updates = 0;
        void Update() override {
            ++updates;
            DozeUntilMoved({awaited});
        }
    };
    struct Stage {
        GameObject& parent;
        GameObject& awaited;
        GameObject& other;
        Dozer& dozer;
    };
    // The flag tells whether the change must wake the dozer, that is, whether its count goes from
    // 1 to 2.
    const std::vector<std::tuple<const char*, std::function<void(Stage&)>, bool>> cases{
        {"awaited object moves",
         [](Stage& s) { s.awaited.GetTransform().SetLocalPosition({1, 0, 0}); }, true},
        {"its parent turns",
         [](Stage& s) { s.parent.GetTransform().SetLocalEulerAngles({0, 30, 0}); }, true},
        {"it moves twice while nobody reads it",
         [](Stage& s) {
             // The second move comes before anything has read the position left by the first. Two
             // unread moves must still wake the dozer, and only once.
             s.awaited.GetTransform().SetLocalPosition({1, 0, 0});
             s.awaited.GetTransform().SetLocalPosition({2, 0, 0});
         },
         true},
        {"it moves while the dozer is inactive",
         [](Stage& s) {
             // The move falls while the dozer is off, so it has to be noticed when the dozer comes
             // back. The case further down that only toggles the dozer shows that coming back does
             // not wake it by itself.
             s.dozer.gameObject().SetActive(false);
             s.awaited.GetTransform().SetLocalPosition({1, 0, 0});
             s.dozer.gameObject().SetActive(true);
         },
         true},
        {"roused", [](Stage& s) { s.dozer.Rouse(); }, true},
        {"another object moves",
         [](Stage& s) { s.other.GetTransform().SetLocalPosition({1, 0, 0}); }, false},
        {"it is set where it stands",
         [](Stage& s) { s.awaited.GetTransform().SetLocalPosition({0, 0, 0}); }, false},
        {"the dozer is deactivated and activated again",
         [](Stage& s) {
             s.dozer.gameObject().SetActive(false);
             s.dozer.gameObject().SetActive(true);
         },
         false},
        {"it is destroyed", [](Stage& s) { s.parent.GetWorld().Destroy(s.parent); }, false},
    };
    for (const auto& [what, change, rouses] : cases) {
        GameObject& parent = Make("Parent");
        // The members are made in the order written, and the awaited object is a child of the
        // parent, so turning or destroying the parent affects it too.
        Stage s{parent, Make("Awaited", &parent), Make("Other"), Make("D").AddComponent<Dozer>()};
        // Handles, because the last case destroys the parent itself: its handle then reads null at
        // the clean-up below and is skipped.
        const std::vector<ObjectRef> made{&s.parent, &s.other, &s.dozer.gameObject()};
        // Must be set before the first step, since the first Update already dozes on it.
        s.dozer.awaited = &s.awaited;
        engine.Step();
        // The first step runs the one Update, which dozes; this one must leave the count at 1.
        // Without it a dozer that never slept would pass the check.
        engine.Step();
        ASSERT_EQ(s.dozer.updates, 1) << what;
        change(s);
        engine.Step();
        EXPECT_EQ(s.dozer.updates, rouses ? 2 : 1) << what;
        for (const ObjectRef& ref : made) {
            if (GameObject* go = ref.Get()) world().Destroy(*go);
        }
        engine.Step();
    }
}

TEST_F(World_, LineageVersionMovesWithChangesAtOrAboveAnObjectOnly) {
    struct Plain : Component {};
    struct Case {
        const char* change;
        // Gets the objects around the one whose version is watched. That object itself is not
        // passed, so a change in its version comes from elsewhere in the tree.
        std::function<void(GameObject& grand, GameObject& parent, GameObject& sibling)> make;
        bool moves;
    };
    const std::vector<Case> cases{
        {"component on the grandparent",
         [](GameObject& g, GameObject&, GameObject&) { g.AddComponent<Plain>(); }, true},
        {"parent moved to the root",
         [](GameObject&, GameObject& p, GameObject&) { p.SetParent(nullptr); }, true},
        {"component of the parent removed",
         [](GameObject&, GameObject& p, GameObject&) {
             p.RemoveComponent(*p.GetComponent<Plain>());
         },
         true},
        {"component on a sibling",
         [](GameObject&, GameObject&, GameObject& s) { s.AddComponent<Plain>(); }, false},
        {"sibling moved to the root",
         [](GameObject&, GameObject&, GameObject& s) { s.SetParent(nullptr); }, false},
    };
    for (const Case& c : cases) {
        GameObject& grand = Make("Grand");
        GameObject& parent = Make("Parent", &grand);
        // Gives the case that removes a component from the parent something to remove. It is added
        // before the version is read, so adding it does not count as the change.
        parent.AddComponent<Plain>();
        GameObject& self = Make("Self", &parent);
        GameObject& sibling = Make("Sibling", &parent);
        const uint64_t before = self.LineageVersion();
        c.make(grand, parent, sibling);
        // Only whether the number changed matters, not by how much.
        EXPECT_EQ(self.LineageVersion() != before, c.moves) << c.change;
        world().Destroy(grand);
        // Destroyed on its own because one case moves it to the root, where destroying the
        // grandparent no longer reaches it.
        world().Destroy(sibling);
        engine.Step();
    }
}

TEST_F(World_, ObjectsMadeDuringAFrameJoinUpdatesAfterTheFlush) {
    struct Spawner : Component {
        std::vector<std::string>* log = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard every frame would create another object and the second log would
            // hold more than one "new".
            if (done) return;
            done = true;
            gameObject().GetWorld().CreateObject("New").AddComponent<Recorder>(log, "new");
        }
    };
    Make("S").AddComponent<Spawner>().log = &log;
    engine.Step();
    // The new component wakes inside the frame that made it but gets neither Start nor LateUpdate
    // there, although LateUpdate follows the Update that created it.
    EXPECT_EQ(log, (std::vector<std::string>{"new:Awake", "new:OnEnable"}));
    log.clear();
    engine.Step();
    // Its first frame begins with Start, ahead of any update call.
    EXPECT_EQ(log.front(), "new:Start");
}

TEST_F(World_, FindByPathNameAndTag) {
    GameObject& root = Make("UI Root");
    GameObject& main = Make("MainUI", &root);
    GameObject& bot = Make("Bot", &main);
    Make("Money", &bot).SetTag("Label");
    // The world's path starts at a root object, whereas Find on an object takes a path relative to
    // it: "Money" from Bot and "Bot/Money" from MainUI reach the same object.
    EXPECT_EQ(world().FindPath("UI Root/MainUI/Bot/Money"), bot.Find("Money"));
    EXPECT_EQ(main.Find("Bot/Money")->Path(), "UI Root/MainUI/Bot/Money");
    EXPECT_EQ(world().FindByName("Bot"), &bot);
    EXPECT_EQ(world().FindWithTag("Label"), bot.Find("Money"));
    // A path whose last part is missing gives null, not the deepest object that did match.
    EXPECT_EQ(main.Find("Bot/Nothing"), nullptr);

    // A retag moves the object between the tags' lookups.
    GameObject& money = *bot.Find("Money");
    money.SetTag("Coin");
    EXPECT_EQ(world().FindWithTag("Label"), nullptr);
    EXPECT_EQ(world().FindWithTag("Coin"), &money);
    // Setting the untagged value takes the object out of its tag's lookup without putting it under
    // another searched here.
    money.SetTag(std::string(GameObject::kUntagged));
    EXPECT_EQ(world().FindWithTag("Coin"), nullptr);
}

// A handle answers whether its object is active in the hierarchy from the
// world's table: it must agree with the object through every change.
TEST_F(World_, HandleTellsWhetherItsObjectIsActiveInTheHierarchy) {
    GameObject& shelf = Make("Shelf");
    GameObject& rock = Make("Rock", &shelf);
    const ObjectRef handle(&rock);
    // Compares the two answers with each other rather than with a fixed value, so it needs rock
    // alive; after the destruction only the handle may be asked.
    const auto agrees = [&](const char* after) {
        EXPECT_EQ(handle.ActiveInHierarchy(), rock.ActiveInHierarchy()) << after;
    };
    agrees("made");
    shelf.SetActive(false);
    agrees("parent off");
    // Switched off while the parent is already off. When the parent comes back, rock has to stay
    // inactive because of its own switch.
    rock.SetActive(false);
    shelf.SetActive(true);
    agrees("self off, parent on");
    rock.SetActive(true);
    agrees("self on");
    GameObject& stored = Make("Stored", &shelf);
    shelf.SetActive(false);
    // A new object must count as inactive from the moment it is made, with no later change to
    // bring the table up to date.
    EXPECT_FALSE(ObjectRef(&Make("Late", &shelf)).ActiveInHierarchy())
        << "made under an inactive parent";
    // Moved while the shelf is off, so switching the shelf on has to reach rock two levels down,
    // through Stored.
    rock.SetParent(&stored);
    shelf.SetActive(true);
    agrees("moved under an object that came on");
    world().Destroy(shelf);
    engine.Step();
    EXPECT_FALSE(handle.ActiveInHierarchy()) << "destroyed";
}

// Objects leave a tag's lookup by retag or destruction in any order; those
// left keep the order they were tagged in, also once the lookup closes up.
TEST_F(World_, TagLookupKeepsTheTaggingOrderAsObjectsLeave) {
    // Plain pointers: a shot's entry must not be used once the step after its destruction has run.
    std::vector<GameObject*> shots;
    for (int i = 0; i < 8; ++i) {
        shots.push_back(&Make("Shot" + std::to_string(i)));
        shots.back()->SetTag("Bullet");
    }
    const auto names = [&] {
        std::vector<std::string> found;
        for (GameObject* go : world().FindAllWithTag("Bullet")) found.push_back(go->Name());
        return found;
    };
    // One shot leaves by retag and another by destruction, so 1 and 4 are missing and the other
    // six keep their order.
    shots[1]->SetTag("Spent");
    world().Destroy(*shots[4]);
    engine.Step();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shot0", "Shot2", "Shot3", "Shot5", "Shot6",
                                                 "Shot7"}));
    for (int i : {0, 6, 3}) world().Destroy(*shots[static_cast<size_t>(i)]);
    engine.Step();
    // A returning object joins at the end instead of regaining its old place: with 2, 5 and 7
    // left, Shot1 is listed last.
    shots[1]->SetTag("Bullet");
    EXPECT_EQ(names(), (std::vector<std::string>{"Shot2", "Shot5", "Shot7", "Shot1"}));
    shots[5]->SetTag(std::string(GameObject::kUntagged));
    world().Destroy(*shots[2]);
    engine.Step();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shot7", "Shot1"}));
}

// A pool going with its parent: what goes leaves the lists it stood in,
// what stays keeps its place.
TEST_F(World_, DestroyedChildrenLeaveTheirParentsListsInOrder) {
    GameObject& scene = Make("Scene");
    GameObject& pool = Make("Pool", &scene);
    for (int i = 0; i < 4; ++i) Make("Shot" + std::to_string(i), &pool);
    GameObject& after = Make("After", &scene);
    world().Destroy(*pool.Child(1));
    // The first Destroy has not shortened the child list yet, so index 3 still means Shot3.
    world().Destroy(*pool.Child(3));
    engine.Step();
    ASSERT_EQ(pool.ChildCount(), 2u);
    EXPECT_EQ(pool.Child(0)->Name(), "Shot0");
    EXPECT_EQ(pool.Child(1)->Name(), "Shot2");
    // Takes the remaining shots along, and After moves up to be the scene's only child.
    world().Destroy(pool);
    engine.Step();
    ASSERT_EQ(scene.ChildCount(), 1u);
    EXPECT_EQ(scene.Child(0), &after);
    EXPECT_EQ(world().FindByName("Shot0"), nullptr);
}

TEST_F(World_, WorldTransformFollowsParent) {
    GameObject& parent = Make("P");
    GameObject& child = Make("C", &parent);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The parent's 90 degree turn about y carries the local offset (0, 0, 1) to (1, 0, 0). Adding
    // the parent's (10, 0, 0) gives (11, 0, 0).
    const glm::vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    child.GetTransform().SetLocalEulerAngles({-45, 0, 0});
    // Angles read back within a full positive turn: -45 + 360 = 315.
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().x, 315.0f, 1e-3f);
}

TEST_F(World_, PoolReusesReturnedInstances) {
    int built = 0;
    // Counts how often the template is built, which separates a reused instance from a new one.
    engine.GetTemplates().Register("Unit/Thing", [&](GameObject&) { ++built; });
    auto& pool = Make("UnitPool").AddComponent<ObjectPool>();
    GameObject* a = pool.Spawn("Unit/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(pool.IsSpawned(*a));
    pool.Despawn(*a);
    // A second return of an idle instance changes nothing.
    pool.Despawn(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(pool.IsSpawned(*a));
    // One idle instance after two returns; counting it twice would let two later spawns share the
    // same object.
    EXPECT_EQ(pool.IdleCount("Unit/Thing"), 1u);
    GameObject* b = pool.Spawn("Unit/Thing");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_TRUE(pool.IsSpawned(*b));
    EXPECT_EQ(pool.IdleCount("Unit/Thing"), 0u);
    // The only instance is in use again, so this spawn has to build a second one, which brings the
    // count to 2.
    GameObject* c = pool.Spawn("Unit/Thing");
    EXPECT_NE(c, b);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.Spawn("Unit/Missing"), nullptr);
}

TEST_F(World_, SceneChangeKeepsPersistentObjects) {
    engine.GetScenes().Register("One", [](Engine& e) { e.GetWorld().CreateObject("FromOne"); });
    engine.GetScenes().Register("Two", [](Engine& e) { e.GetWorld().CreateObject("FromTwo"); });
    engine.LoadSceneNow("One");
    // Made after scene One is loaded, so without the call it would be swept away with FromOne.
    Make("Profile").DontDestroyOnLoad();
    // Unlike LoadSceneNow, this only asks for the change, and the step carries it out.
    engine.LoadScene("Two");
    engine.Step();
    EXPECT_EQ(engine.ActiveSceneName(), "Two");
    EXPECT_EQ(world().FindByName("FromOne"), nullptr);
    EXPECT_NE(world().FindByName("FromTwo"), nullptr);
    EXPECT_NE(world().FindByName("Profile"), nullptr);

    auto load = engine.LoadSceneAsync("One");
    engine.Step();
    // An asynchronous load is still pending after one step; the test needs it to finish within the
    // next three frames.
    EXPECT_FALSE(load->isDone);
    engine.RunFrames(3);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(world().FindByName("FromOne"), nullptr);
}

}  // namespace
}  // namespace dravel::platform::testing
