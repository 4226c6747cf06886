// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/render/SceneRoots.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace dravel::platform {
namespace {

// Fills in the scene handles that are empty and leaves the found ones alone, searching at most
// once in 30 frames unless Invalidate has cleared the last search.
constexpr uint64_t kSearchEvery = 30;

}  // namespace

void SceneRoots::Refresh(World& world, uint64_t frame) {
    const bool complete = background_ && uiRoot_ && worldUi_ && camera_;
    // After a search at frame 100 that left something missing, the next runs at frame 130.
    if (complete || (lastSearch_ && frame < *lastSearch_ + kSearchEvery)) return;
    lastSearch_ = frame;
    if (!background_) background_ = world.FindByName(kBackground);
    if (!uiRoot_) uiRoot_ = world.FindByName(kUiRoot);
    if (!worldUi_) worldUi_ = world.FindByName(kWorldUi);
    if (!camera_) camera_ = Camera::Main(world);
}

}  // namespace dravel::platform
