// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/io/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/World.h"

namespace dravel::platform {

// Carries out a component's enabling, dozing and timed routines through its owner's world. Changes
// of the enabled or dozing flag are followed by World::RefreshRuns. A routine's state is owned by
// routines_ and also registered with the world's scheduler, so removal has to cover both. Methods
// that reach the world need owner_, which is null until GameObject::Attach sets it, so a derived
// constructor cannot call them.
Component::Component() = default;

Component::~Component() {
    // Frames of routines still owned here are destroyed with them.
    for (auto& state : routines_) {
        // Out of the scheduler first, so that it does not hold a routine whose frame is gone.
        owner_->GetWorld().Routines().Remove(*state);
        if (state->root) state->root.destroy();
    }
}

Transform& Component::transform() const { return owner_->GetTransform(); }

Engine& Component::engine() const { return *owner_->GetWorld().GetEngine(); }

ObjectId Component::ObjectHandle() const { return owner_->Id(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy() && !owner_->IsDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& world = owner_->GetWorld();
    world.RefreshRuns(*this);
    // On an inactive object, or before Awake, only the flag changes;
    // GameObject::UpdateHierarchyActive reads it when the object becomes active.
    if (!owner_->ActiveInHierarchy() || !awoken_) return;
    if (enabled) {
        world.Enable(*this);
    } else {
        world.Disable(*this);
    }
}

void Component::DozeUntilMoved(std::initializer_list<GameObject*> objects) {
    World& world = owner_->GetWorld();
    for (GameObject* object : objects) {
        if (object != nullptr) world.AwaitMove(*this, *object);
    }
    dozing_ = true;
    world.RefreshRuns(*this);
}

void Component::Rouse() {
    if (!dozing_) return;
    dozing_ = false;
    owner_->GetWorld().RefreshRuns(*this);
}

void Component::StartRoutine(std::string name, Routine routine) {
    // Release hands over the coroutine frame: from here it is either destroyed below or owned by a
    // state in routines_.
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    if (!owner_->ActiveInHierarchy()) {
        // As engines do: a routine cannot start on an inactive object.
        Log::Write("Routine " + name + " not started: " + owner_->Name() + " is inactive");
        handle.destroy();
        return;
    }
    auto state = std::make_unique<RoutineState>();
    state->name = std::move(name);
    state->owner = this;
    state->root = handle;
    state->current = handle;
    handle.promise().state = state.get();
    // The state lives on the heap, so this reference outlasts the move into the list and later
    // growth of the list.
    RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    World& world = owner_->GetWorld();
    world.Routines().Add(ref);
    // Comes last because the routine's first stretch runs inside this call and may stop itself or
    // start others, which needs its state listed already.
    world.Routines().Resume(ref);
}

void Component::StopRoutine(std::string_view name) {
    // Matches are gathered first, since EraseRoutine removes from routines_ and would upset a loop
    // over it.
    std::vector<RoutineState*> matching;
    for (auto& state : routines_) {
        if (state->name == name && !state->stopRequested) matching.push_back(state.get());
    }
    for (RoutineState* state : matching) {
        state->stopRequested = true;
        // A routine that stops itself is dropped once it has suspended.
        if (!state->running) EraseRoutine(state);
    }
}

void Component::StopAllRoutines() {
    std::vector<RoutineState*> all;
    for (auto& state : routines_) all.push_back(state.get());
    for (RoutineState* state : all) {
        state->stopRequested = true;
        if (!state->running) EraseRoutine(state);
    }
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& s) {
        // A routine asked to stop counts as not running at once, even while it is still executing
        // up to its next suspension.
        return s->name == name && !s->stopRequested && !s->finished;
    });
}

void Component::HoldRoutines(bool held) {
    for (auto& state : routines_) state->held = held;
}

void Component::EraseRoutine(RoutineState* state) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const auto& s) { return s.get() == state; });
    if (it == routines_.end()) return;
    // Taken off the list before the frame is destroyed: destructors of the frame's locals then
    // find the list without it, while the state itself lives until the end of this method.
    std::unique_ptr<RoutineState> owned = std::move(*it);
    routines_.erase(it);
    owner_->GetWorld().Routines().Remove(*owned);
    if (owned->root) owned->root.destroy();
}

}  // namespace dravel::platform
