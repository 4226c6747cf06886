// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/net/HttpRequest.h"
#include "platform/scene/ObjectArena.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace dravel::platform {
namespace {
// A deadline this close is due: the clock adds up frame times.
constexpr double kDueSlack = 1e-9;
constexpr double kAnyTime = -std::numeric_limits<double>::infinity();
// The holes are closed once they reach this share of the list.
constexpr size_t kCloseShare = 8;
// How many places ahead a pass asks for the memory of a routine that is due,
// and, half as far ahead, for its frame.
constexpr size_t kLookAhead = 8;
}  // namespace

namespace detail {
void BeginWait(RoutineState& state, Wait wait) {
    World::Current().Routines().Park(state, std::move(wait));
}
}  // namespace detail

WaitFor WaitSeconds(double seconds) {
    return WaitFor(Wait{Wait::Kind::ScaledUntil, seconds, 0, 1, {}});
}
WaitFor WaitRealSeconds(double seconds) {
    return WaitFor(Wait{Wait::Kind::RealUntil, seconds, 0, 1, {}});
}
WaitFor NextFrame() { return WaitFor(Wait{Wait::Kind::FrameAfter, 0.0, 0, 1, {}}); }
WaitFor WaitFrames(uint64_t frames) {
    return WaitFor(Wait{Wait::Kind::FrameAfter, 0.0, 0, frames == 0 ? 1 : frames, {}});
}
WaitFor WaitUntil(std::function<bool()> condition) {
    return WaitFor(Wait{Wait::Kind::Condition, 0.0, 0, 1, std::move(condition)});
}

WaitFor WaitForReply(std::shared_ptr<HttpRequest> request) {
    return WaitUntil([request = std::move(request)] { return !request || request->Done(); });
}

void RoutineScheduler::Park(RoutineState& state, Wait wait) {
    // `until` arrives as a duration and leaves as a deadline.
    wait.frame = clock_->FrameCount();
    if (wait.kind == Wait::Kind::ScaledUntil) wait.until += clock_->Time();
    if (wait.kind == Wait::Kind::RealUntil) wait.until += clock_->UnscaledTime();
    SetNotBefore(state, wait.kind == Wait::Kind::ScaledUntil ? wait.until : kAnyTime);
    state.wait = std::move(wait);
}

void RoutineScheduler::SetNotBefore(const RoutineState& state, double time) {
    if (state.slot < order_.size() && order_[state.slot] == &state) notBefore_[state.slot] = time;
}

void RoutineScheduler::Add(RoutineState& state) {
    state.slot = order_.size();
    order_.push_back(&state);
    notBefore_.push_back(kAnyTime);
}

void RoutineScheduler::Remove(const RoutineState& state) {
    if (state.slot >= order_.size() || order_[state.slot] != &state) return;
    order_[state.slot] = nullptr;
    ++holes_;
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    const Wait& w = state.wait;
    if (clock_->FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case Wait::Kind::None:
            return true;
        case Wait::Kind::ScaledUntil:
            // Scaled waits stand still while game time does.
            return clock_->Time() + kDueSlack >= w.until && clock_->TimeScale() > 0.0f;
        case Wait::Kind::RealUntil:
            return clock_->UnscaledTime() + kDueSlack >= w.until;
        case Wait::Kind::FrameAfter:
            return clock_->FrameCount() >= w.frame + w.frames;
        case Wait::Kind::Condition:
            return !w.condition || w.condition();
    }
    return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.wait = Wait{};
    SetNotBefore(state, kAnyTime);
    state.current.resume();
    state.running = false;
    if (state.finished || state.stopRequested) state.owner->EraseRoutine(&state);
}

void RoutineScheduler::RunDue() {
    // Routines started during this pass wait for the next frame.
    const size_t count = order_.size();
    const double now = clock_->Time() + kDueSlack;
    for (size_t i = 0; i < count; ++i) {
        if (const size_t ahead = i + kLookAhead; ahead < count && now >= notBefore_[ahead]) {
            // The first two lines hold what a pass reads.
            ObjectArena::Prefetch(order_[ahead], 0, 2);
        }
        if (const size_t ahead = i + kLookAhead / 2;
            ahead < count && now >= notBefore_[ahead] && order_[ahead] != nullptr) {
            ObjectArena::Prefetch(order_[ahead]->current.address(), 0, 2);
        }
        if (now < notBefore_[i]) continue;
        RoutineState* state = order_[i];
        if (state == nullptr || state->running || state->stopRequested || !IsDue(*state)) continue;
        if (!state->held) Resume(*state);
    }
    CloseHoles();
}

void RoutineScheduler::CloseHoles() {
    // Closing moves every routine after the first hole: wait until the holes
    // are a good part of the list.
    if (holes_ == 0 || holes_ * kCloseShare < order_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        RoutineState* state = order_[i];
        if (state == nullptr) continue;
        notBefore_[kept] = notBefore_[i];
        state->slot = kept;
        order_[kept++] = state;
    }
    order_.resize(kept);
    notBefore_.resize(kept);
    holes_ = 0;
}

}  // namespace dravel::platform
