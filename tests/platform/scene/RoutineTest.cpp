// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/scene/Routine.h"

namespace dravel::platform::testing {
namespace {

// Exercises routines: coroutines that a component starts under a name and that the engine resumes
// frame by frame. The tests start them on components made through the engine fixture, step the
// engine and count how often each body got past a wait. They cover scaled and real time, the order
// of resumption, nested routines, and the ways a routine ends: by name, by itself, or with its
// component or object. Ticker supplies the bodies that several tests share.
struct Ticker : Component {
    std::vector<double> stamps;
    int steps = 0;
    // Never returns, so it runs until stopped. The stamp comes before the wait, so stamps holds
    // one entry for the start and one for each resumption.
    Routine Every(double seconds) {
        for (;;) {
            stamps.push_back(engine().GetClock().Time());
            co_await WaitSeconds(seconds);
        }
    }
    // The coroutine keeps the reference across its waits, so marks must outlive the routine.
    Routine Child(int& marks) {
        co_await WaitFrames(2);
        ++marks;
    }
    Routine Parent(int& marks) {
        co_await Child(marks);
        ++marks;
        co_await Child(marks);
        ++marks;
    }
    // The name must be the one given to StartRoutine, or the stop misses and steps grows each
    // frame.
    Routine StopsItself() {
        for (;;) {
            ++steps;
            StopRoutine("self");
            co_await NextFrame();
        }
    }
};

using Routines = EngineTest;

TEST_F(Routines, WaitSecondsCountsScaledTimeAndStopsAtScaleZero) {
    auto& t = Make("T").AddComponent<Ticker>();
    t.StartRoutine("tick", t.Every(0.1));
    ASSERT_EQ(t.stamps.size(), 1u);  // runs at once up to its first wait
    // 0.1 s is 4.5 frames, rounded up to 5, so 45 frames resume it 9 times. With the stamp from
    // the start that makes 10.
    engine.RunSeconds(1.0);
    // 0.1 s waits at 1/45 s frames resume on the 5th frame after each start.
    EXPECT_EQ(t.stamps.size(), 10u);
    EXPECT_TRUE(t.IsRoutineRunning("tick"));

    engine.GetClock().SetTimeScale(0.0f);
    const size_t before = t.stamps.size();
    engine.RunSeconds(2.0);
    EXPECT_EQ(t.stamps.size(), before);
    engine.GetClock().SetTimeScale(1.0f);
    // 0.2 s is 9 frames, more than the 5 a whole wait takes, so at least one stamp must follow.
    engine.RunSeconds(0.2);
    EXPECT_GT(t.stamps.size(), before);
}

TEST_F(Routines, WaitsKeepTheirDeadlinesAndOrderWhileOthersAreStopped) {
    struct Logged : Component {
        std::vector<std::pair<uint64_t, int>>* log = nullptr;
        int index = 0;
        Routine Every(double seconds) {
            for (;;) {
                log->emplace_back(engine().GetClock().FrameCount(), index);
                co_await WaitSeconds(seconds);
            }
        }
    };
    std::vector<std::pair<uint64_t, int>> resumed;
    std::vector<Logged*> all;
    for (int i = 0; i < 12; ++i) {
        auto& r = Make("R").AddComponent<Logged>();
        // Must be set before StartRoutine, which runs Every up to its first wait and so writes to
        // the log at once.
        r.log = &resumed;
        r.index = i;
        const bool stops = i >= 1 && i <= 6;
        // Those that stay are 0, 8 and 10 with 0.1 s and 7, 9 and 11 with 0.05 s, so parity alone
        // gives the expected gap below.
        r.StartRoutine("tick", r.Every(stops ? 0.3 : i % 2 == 0 ? 0.1 : 0.05));
        all.push_back(&r);
    }
    engine.RunSeconds(0.5);
    // Half of them stop, enough for the list to close its holes; those that
    // stay had shorter waits.
    for (int i = 1; i <= 6; ++i) all[static_cast<size_t>(i)]->StopRoutine("tick");
    // Drops what was logged before the stop, so that an entry from 1 to 6 can only mean a stopped
    // routine ran on.
    resumed.clear();
    engine.RunSeconds(1.0);
    std::map<int, std::vector<uint64_t>> frames;
    for (size_t i = 0; i < resumed.size(); ++i) {
        // Entries of one frame must rise strictly in index, which also rules out a routine resumed
        // twice in that frame.
        if (i > 0 && resumed[i].first == resumed[i - 1].first) {
            EXPECT_LT(resumed[i - 1].second, resumed[i].second) << "in the order they began";
        }
        frames[resumed[i].second].push_back(resumed[i].first);
    }
    std::vector<int> running;
    for (const auto& entry : frames) running.push_back(entry.first);
    EXPECT_EQ(running, (std::vector<int>{0, 7, 8, 9, 10, 11}));
    for (const auto& [index, at] : frames) {
        // 0.1 s at 1/45 s frames resumes every 5th frame, 0.05 s every 3rd.
        const uint64_t gap = index % 2 == 0 ? 5 : 3;
        // Each wait counts from the frame that resumed the routine, so the rounding up repeats and
        // the gap stays constant: 2.25 frames become 3, 4.5 become 5.
        for (size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], gap) << index;
    }
}

TEST_F(Routines, RealSecondsIgnoreTimeScale) {
    struct Real : Component {
        int hits = 0;
        Routine Run() {
            co_await WaitRealSeconds(0.5);
            ++hits;
        }
    };
    auto& r = Make("R").AddComponent<Real>();
    r.StartRoutine("real", r.Run());
    // Scale zero is set while the wait is already pending, so a wait counted in scaled time would
    // never end.
    engine.GetClock().SetTimeScale(0.0f);
    engine.RunSeconds(0.6);
    EXPECT_EQ(r.hits, 1);
    EXPECT_FALSE(r.IsRoutineRunning("real"));
}

TEST_F(Routines, DeactivationAndStopByNameEndRoutines) {
    auto& t = Make("T").AddComponent<Ticker>();
    t.StartRoutine("tick", t.Every(0.05));
    t.StartRoutine("other", t.Every(0.05));
    t.StopRoutine("other");
    EXPECT_FALSE(t.IsRoutineRunning("other"));
    EXPECT_TRUE(t.IsRoutineRunning("tick"));
    // Checked without a frame in between: deactivation ends the routine at once, not at the next
    // step.
    t.gameObject().SetActive(false);
    EXPECT_FALSE(t.IsRoutineRunning("tick"));
    const size_t count = t.stamps.size();
    // Activating the object again must not bring the routine back; a new start would be needed.
    t.gameObject().SetActive(true);
    engine.RunSeconds(1.0);
    EXPECT_EQ(t.stamps.size(), count);
    EXPECT_EQ(engine.GetWorld().Routines().Count(), 0u);
}

// A component removed during a frame keeps its routines to the end of it;
// they wait while its object is inactive.
TEST_F(Routines, RoutinesOfARemovedComponentRunOnlyWhileItsObjectIsActive) {
    struct Stepper : Component {
        int* steps = nullptr;
        Routine EveryFrame() {
            for (;;) {
                ++*steps;
                co_await NextFrame();
            }
        }
    };
    struct Remover : Component {
        std::function<void()> act;
        void Update() override {
            // act is emptied before the call, so the removal happens in one frame only.
            if (act) std::exchange(act, nullptr)();
        }
    };
    struct Case {
        const char* change;
        std::function<void(GameObject& parent, GameObject& self)> make;
        int steps;  // in the frame of the removal
    };
    const std::vector<Case> cases{
        {"object stays active", [](GameObject&, GameObject&) {}, 1},
        {"object deactivated", [](GameObject&, GameObject& self) { self.SetActive(false); }, 0},
        {"ancestor deactivated", [](GameObject& parent, GameObject&) { parent.SetActive(false); },
         0},
        {"object deactivated and active again",
         [](GameObject&, GameObject& self) {
             self.SetActive(false);
             self.SetActive(true);
         },
         1},
    };
    for (const Case& c : cases) {
        GameObject& parent = Make("Parent");
        GameObject& self = Make("Self", &parent);
        auto& stepper = self.AddComponent<Stepper>();
        int steps = 0;
        stepper.steps = &steps;
        stepper.StartRoutine("step", stepper.EveryFrame());
        GameObject& remover = Make("Remover");
        remover.AddComponent<Remover>().act = [&] {
            self.RemoveComponent(stepper);
            c.make(parent, self);
        };
        // StartRoutine already ran the first step and counted it, so the count restarts here to
        // cover only the frame of the removal.
        steps = 0;
        // The remover's Update removes the stepper and changes the activity first; the routine's
        // turn comes later in the same frame and depends on the state left then.
        engine.Step();
        EXPECT_EQ(steps, c.steps) << c.change;
        EXPECT_EQ(world().Routines().Count(), 0u) << c.change;
        world().Destroy(parent);
        world().Destroy(remover);
        engine.Step();
    }
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndFirst) {
    auto& t = Make("T").AddComponent<Ticker>();
    int marks = 0;
    t.StartRoutine("parent", t.Parent(marks));
    // On the second frame the child adds its mark, then the parent adds its own and enters the
    // next child without losing a frame. Frame four repeats this, giving 4.
    engine.RunFrames(2);
    EXPECT_EQ(marks, 2);
    engine.RunFrames(2);
    EXPECT_EQ(marks, 4);
    EXPECT_FALSE(t.IsRoutineRunning("parent"));
}

TEST_F(Routines, RoutineStoppingItselfEndsAfterItsCurrentStep) {
    auto& t = Make("T").AddComponent<Ticker>();
    // The first step runs inside StartRoutine, so the stop arrives before the routine has reached
    // any wait. The step still finishes, and the three frames below add none.
    t.StartRoutine("self", t.StopsItself());
    engine.RunFrames(3);
    EXPECT_EQ(t.steps, 1);
    EXPECT_FALSE(t.IsRoutineRunning("self"));
}

TEST_F(Routines, DestroyedOwnerEndsItsRoutines) {
    auto& t = Make("T").AddComponent<Ticker>();
    t.StartRoutine("tick", t.Every(0.05));
    world().Destroy(t.gameObject());
    engine.Step();
    EXPECT_EQ(world().Routines().Count(), 0u);
    // Runs on past several 0.05 s deadlines, where a leftover wait would resume into the destroyed
    // component.
    engine.RunSeconds(0.5);
}

}  // namespace
}  // namespace dravel::platform::testing
