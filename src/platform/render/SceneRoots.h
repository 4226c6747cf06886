// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// The scene objects that drawing and hit-testing start from: the stage
// background "BG", the screens' root "UI Root", the world-space label root
// "WorldUI" and the main camera. Found by name once and kept as handles; a
// missing one is looked for again every so many frames, and all of them after
// a scene load.

#include <cstdint>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRef.h"

namespace dravel::platform {

class World;

class SceneRoots {
  public:
    static constexpr const char* kBackground = "BG";
    static constexpr const char* kUiRoot = "UI Root";
    static constexpr const char* kWorldUi = "WorldUI";

    void Refresh(World& world, uint64_t frame);
    void Invalidate() { lastSearch_.reset(); }

    GameObject* Background() const { return background_.Get(); }
    GameObject* UiRoot() const { return uiRoot_.Get(); }
    GameObject* WorldUi() const { return worldUi_.Get(); }
    Camera* MainCamera() const { return camera_.Get(); }

  private:
    ObjectRef background_;
    ObjectRef uiRoot_;
    ObjectRef worldUi_;
    ComponentRef<Camera> camera_;
    std::optional<uint64_t> lastSearch_;
};

}  // namespace dravel::platform
