// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Timed routines as C++20 coroutines. A behaviour writes
//
//     Routine MainSceneMgr::StressDown() {
//         for (;;) {
//             _Stress = std::max(_Stress - 0.25f, 0.0f);
//             co_await WaitSeconds(0.02f);
//         }
//     }
//
// and starts it by name with Component::StartRoutine. A routine runs at once up
// to its first wait; the scheduler resumes it between Update and LateUpdate of
// the first frame on which its wait is over (never the frame it began waiting).
// A routine may await another Routine, which then runs to its end first.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/ObjectArena.h"

namespace dravel::platform {

class Component;
class HttpRequest;

struct Wait {
    enum class Kind { None, ScaledUntil, RealUntil, FrameAfter, Condition };
    Kind kind = Kind::None;
    double until = 0.0;   // ScaledUntil, RealUntil
    uint64_t frame = 0;   // frame on which the wait began
    uint64_t frames = 1;  // FrameAfter: resume once frameCount >= frame + frames
    std::function<bool()> condition;
};

// The state and the frames of routines take their memory where the objects
// and components do: a frame resumes a crowd's routines every frame. What a
// pass reads of each due routine comes first, the name last.
struct RoutineState : InObjectArena {
    size_t slot = 0;  // place in the scheduler's list
    std::coroutine_handle<> current;
    Wait wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    // The owner's object is inactive. Deactivation ends the routines of a
    // component, except of one being removed: those wait for the end of frame.
    bool held = false;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::string name;
};

class Routine {
  public:
    // Its operator new and delete give the coroutine frame its memory.
    struct promise_type : InObjectArena {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) {
                    p.state->current = p.continuation;
                    return p.continuation;
                }
                if (p.state) p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().state = parent.promise().state;
                child.promise().continuation = parent;
                parent.promise().state->current = child;
                return child;
            }
            void await_resume() noexcept {}
        };
        return Awaiter{handle_};
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
// Fills in the wait of the routine that suspends; the scheduler supplies clocks.
void BeginWait(RoutineState& state, Wait wait);
}  // namespace detail

// An awaitable that parks the routine on a Wait.
class WaitFor {
  public:
    explicit WaitFor(Wait wait) : wait_(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineState& state = *h.promise().state;
        state.current = h;
        detail::BeginWait(state, std::move(wait_));
    }
    void await_resume() const noexcept {}

  private:
    Wait wait_;
};

// Seconds of game time (stops while the time scale is 0).
WaitFor WaitSeconds(double seconds);
// Seconds of real time, unaffected by the time scale.
WaitFor WaitRealSeconds(double seconds);
WaitFor NextFrame();
WaitFor WaitFrames(uint64_t frames);
// Resumes on the first frame on which `condition` holds.
WaitFor WaitUntil(std::function<bool()> condition);
// Resumes once the request is done: a reply, a transport error or a timeout.
WaitFor WaitForReply(std::shared_ptr<HttpRequest> request);

}  // namespace dravel::platform
